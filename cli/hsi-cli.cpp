// hsi-cli: the window's commands from a shell, left to right on one workspace,
// through the same code as the window's handlers.
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/QtImage.h"
#include "cli/Steps.h"
#include "input/OpenPicture.h"
#include "platform/Exception.h"

namespace {

std::string Usage()
{
    std::string usage = "usage: hsi-cli [--display-bits N] [--tiff] [--roundtrip] [--threads N] STEP...\n"
                        "Runs the window's commands left to right on one workspace (all zero at start).\n";
    for (const Step& step : AllSteps())
        usage += UsageLine(*step.operands ? std::string(step.name) + " " + step.operands : step.name, step.help);
    usage += UsageLine("--display-bits N",
                       "the screen's bits per pixel (24 when not given; 8 or fewer\nquantizes colour JPEGs to 236 colours)");
    usage += UsageLine("--tiff", "whole steps write H.tif S.tif (32-bit float) and I.tif (8-bit)");
    usage += UsageLine("--roundtrip",
                       "whole steps also print the round trip's count: unchanged,\noff by 1, 2, 3 or more, the largest difference");
    usage += UsageLine("--threads N", "threads of the whole steps (the machine's cores when not given)");
    usage += "A failed step is reported on stderr and the next one runs.\n"
             "Exit status: 0 all steps succeeded, 1 some step failed, 2 usage error.\n";
    return usage;
}

bool ParseInt(const std::string& s, int& value)
{
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

// `what` (unless empty or a bare "usage"), then the usage; exit status 2.
int UsageError(const std::string& what = {})
{
    if (!what.empty() && what != "usage") std::fprintf(stderr, "hsi-cli: %s\n", what.c_str());
    std::fputs(Usage().c_str(), stderr);
    return 2;
}

struct Command {
    const Step* step;
    Operands operands;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    Session session;
    int displayBits = 24;
    std::vector<Command> commands;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--help" || args[k] == "-h") {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        }
        if (args[k] == "--version") {
            std::puts("hsi-cli " HSI_VERSION);
            return 0;
        }
        if (args[k] == "--display-bits") {
            if (k + 1 >= args.size() || !ParseInt(args[k + 1], displayBits) || displayBits < 1) return UsageError();
            ++k;
            continue;
        }
        if (args[k] == "--tiff" || args[k] == "--roundtrip") {
            (args[k] == "--tiff" ? session.wholeTiff : session.wholeRoundTrip) = true;
            continue;
        }
        if (args[k] == "--threads") {
            if (k + 1 >= args.size() || !ParseInt(args[k + 1], session.threads) || session.threads < 1 ||
                session.threads > 256)
                return UsageError();
            ++k;
            continue;
        }
        const Step* step = FindStep(args[k]);
        if (!step) return UsageError("unknown step \"" + args[k] + "\"");
        const std::size_t count = OperandCount(*step);
        if (args.size() - k - 1 < count) return UsageError();
        Operands operands(args.begin() + std::ptrdiff_t(k) + 1, args.begin() + std::ptrdiff_t(k + 1 + count));
        k += count;
        if (step->check)
            if (const std::string wrong = step->check(operands); !wrong.empty()) return UsageError(wrong);
        commands.push_back({step, std::move(operands)});
    }
    if (commands.empty()) return UsageError();

    // The display's depth holds for the whole run, as the screen's does for the window.
    session.jpeg = JPEGSettingsForDisplay(displayBits);
    RegisterJpegFormat(session.jpeg);
    RegisterModuleBitmapFormat();
    RegisterModuleStillPictureFormats();

    int status = 0;
    for (const Command& command : commands) {
        try {
            command.step->run(session, command.operands);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "hsi-cli: %s\n", e.what());
            status = 1;
        }
        std::fflush(stdout);
    }
    return status;
}
