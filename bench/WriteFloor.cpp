// The floor of hsi-cli's whole step: writing its files and nothing else. The
// same files of the same sizes through the same code (whole/PlaneFiles.h:
// the same .npy headers, one write a band of each plane, the same band size,
// AtomicFile's temporary files and the one commit that replaces the earlier
// ones), from bands that hold a fixed pattern instead of converted pixels.
// dd would write one file of the size, with none of the commit.
// Usage: hsi_bench_write_floor WIDTH HEIGHT DIR f8|f4 PLANES   (PLANES: any of h, s, i, as "hsi")
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "whole/PlaneFiles.h"
#include "whole/WholePipeline.h"

int main(int argc, char** argv)
{
    if (argc != 6 || (std::strcmp(argv[4], "f8") != 0 && std::strcmp(argv[4], "f4") != 0)) {
        std::fputs("usage: hsi_bench_write_floor WIDTH HEIGHT DIR f8|f4 PLANES\n", stderr);
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const bool single = argv[4][1] == '4';
    const std::string planes = argv[5];
    const PlaneSet chosen{planes.find('h') != std::string::npos, planes.find('s') != std::string::npos,
                          planes.find('i') != std::string::npos};
    const int bandRows = RowsPerBand(width);
    const std::size_t pixels = std::size_t(width) * std::size_t(bandRows);
    // Not zeros: a file system may treat pages of zeros apart.
    const std::vector<double> real(pixels, 119.99972345);
    const std::vector<float> single32(pixels, 119.99972f);
    const std::vector<std::uint8_t> gray(pixels, 128);
    try {
        const auto files = OpenNpyPlanes(argv[3], width, height, chosen, single);
        for (int row = 0; row < height; row += bandRows) {
            const PlaneBand band{width, std::min(bandRows, height - row), real.data(), real.data(), gray.data(),
                                 single32.data(), single32.data()};
            files->Write(band);
        }
        files->Commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hsi_bench_write_floor: %s\n", e.what());
        return 1;
    }
    return 0;
}
