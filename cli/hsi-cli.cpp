// hsi-cli: the window's commands from a shell, left to right on one workspace,
// through the same code as the window's handlers.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bmp/DecodeBitmap.h"
#include "cli/HeifImage.h"
#include "cli/OutputSteps.h"
#include "cli/QtImage.h"
#include "cli/StandardInput.h"
#include "cli/Steps.h"
#include "cli/WholeSteps.h"
#include "input/OpenPicture.h"
#include "io/LoadWarnings.h"
#include "io/PictureFile.h"
#include "platform/Exception.h"
#include "png/DecodePng.h"
#include "platform/SysUtils.h"

namespace {

std::string Usage()
{
    std::string usage = "usage: hsi-cli [--display-bits N] [--tiff] [--float32] [--planes LIST] [--roundtrip]\n"
                        "               [--threads N] [--mask FILE] STEP...\n"
                        "Runs the window's commands left to right on one workspace (all zero at start).\n";
    for (const Step& step : AllSteps())
        usage += UsageLine(*step.operands ? std::string(step.name) + " " + step.operands : step.name, step.help);
    usage += UsageLine("--display-bits N",
                       "the screen's bits per pixel (24 when not given; 8 or fewer\nquantizes colour JPEGs to 236 "
                       "colours); it holds for the whole\nrun wherever it stands, as the screen's depth does");
    usage += UsageLine("--tiff", "whole steps write H.tif S.tif (32-bit float) and I.tif (8-bit)");
    usage += UsageLine("--float32", "whole steps write H.npy and S.npy in single precision (<f4),\n"
                                    "each value the double rounded to nearest");
    usage += UsageLine("--planes LIST", "whole steps write only the planes named: h, s, i,\n"
                                        "comma-separated (all three when not given); only what\n"
                                        "they need is computed");
    usage += UsageLine("--roundtrip",
                       "whole steps also print the round trip's count: unchanged,\noff by 1, 2, 3 or more, the largest difference");
    usage += UsageLine("--threads N", "threads of the whole steps (the machine's cores when not given)");
    usage += UsageLine("--mask FILE", "whole-segment also writes the whole picture's mask to FILE:\nan 8-bit gray PNG, white selected, black not");
    usage += "A failed step is reported on stderr and the next one runs.\n"
             "Exit status: 0 all steps succeeded, 1 some step failed, 2 usage error.\n";
    return usage;
}

// Control characters escaped, so that no word from the command line or a
// file name can start a line of its own.
void Report(const std::string& message) { std::fprintf(stderr, "hsi-cli: %s\n", EscapeControls(message).c_str()); }
// What a step that loaded a picture has to say of it (a file that ends
// early, a decoder's warnings): the step still succeeds.
void Warn(const std::string& warning)
{
    std::fprintf(stderr, "hsi-cli: warning: %s\n", EscapeControls(warning).c_str());
}

// What is wrong, then the usage; exit status 2.
int UsageError(const std::string& what)
{
    Report(what);
    std::fputs(Usage().c_str(), stderr);
    return 2;
}

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

// Whether everything written to standard output reached it; once it has
// failed (a full device, a closed pipe), the run fails with the reason.
class Output {
public:
    void Flush()
    {
        if (std::fflush(stdout) != 0 && error_ == 0) error_ = errno ? errno : EIO;
    }
    // A step has said that standard output failed: nothing more to say.
    void Reported(int error) { error_ = error ? error : EIO; reported_ = true; }
    // The exit status, `status` unless standard output failed.
    int Close(int status)
    {
        Flush();
        if (std::ferror(stdout) && error_ == 0) error_ = EIO;
        if (std::fclose(stdout) != 0 && error_ == 0) error_ = errno ? errno : EIO;
        if (error_ == 0) return status;
        if (!reported_) Report(StandardOutputError(error_).Message());
        return 1;
    }

private:
    int error_ = 0;
    bool reported_ = false;
};

struct Command {
    const Step* step;
    Operands operands;
};

}  // namespace

int main(int argc, char** argv)
{
    // A closed pipe on standard output is an error to report (EPIPE), not a
    // signal that ends the program with nothing said.
    std::signal(SIGPIPE, SIG_IGN);
    // What the steps print goes out when each step ends (Output::Flush), not
    // in the middle of one: a failed write is then seen with its own reason.
    static char outputBuffer[1 << 20];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    Output output;
    const std::vector<std::string> args(argv + 1, argv + argc);
    CliRun cli;
    int displayBits = 24;
    std::vector<Command> commands;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--help" || args[k] == "-h") {
            std::fputs(Usage().c_str(), stdout);
            return output.Close(0);
        }
        if (args[k] == "--version") {
            std::puts("hsi-cli " HSI_VERSION);
            return output.Close(0);
        }
        if (args[k] == "--display-bits") {
            if (k + 1 >= args.size()) return UsageError("--display-bits needs a number of bits per pixel");
            if (!TryStrToInt(args[k + 1], displayBits) || displayBits < 1 || displayBits > 32)
                return UsageError("--display-bits takes a whole number of bits per pixel from 1 to 32, not " +
                                  Quoted(args[k + 1]));
            ++k;
            continue;
        }
        if (args[k] == "--tiff" || args[k] == "--float32" || args[k] == "--roundtrip") {
            (args[k] == "--tiff" ? cli.wholeTiff : args[k] == "--float32" ? cli.wholeFloat32 : cli.wholeRoundTrip) = true;
            continue;
        }
        if (args[k] == "--planes") {
            if (k + 1 >= args.size()) return UsageError("--planes needs a LIST of planes: h, s, i, comma-separated");
            if (!ReadPlaneList(args[k + 1], cli.wholePlanes))
                return UsageError("--planes takes h, s and i, comma-separated, each at most once (as h,i), not " +
                                  Quoted(args[k + 1]));
            ++k;
            continue;
        }
        if (args[k] == "--threads") {
            if (k + 1 >= args.size()) return UsageError("--threads needs a number of threads");
            if (!TryStrToInt(args[k + 1], cli.threads) || cli.threads < 1 || cli.threads > 256)
                return UsageError("--threads takes a whole number from 1 to 256, not " + Quoted(args[k + 1]));
            ++k;
            continue;
        }
        if (args[k] == "--mask") {
            if (k + 1 >= args.size()) return UsageError("--mask needs a FILE for the mask");
            cli.mask = args[++k];
            const std::string ext = FileExtension(cli.mask);
            if (cli.mask.empty() || cli.mask == "-" || (!ext.empty() && ext != "png"))
                return UsageError("--mask writes a PNG file: FILE ends .png or has no extension, not " +
                                  Quoted(cli.mask));
            continue;
        }
        const Step* step = FindStep(args[k]);
        if (!step) return UsageError("unknown step " + Quoted(args[k]));
        const std::size_t count = OperandCount(*step);
        if (args.size() - k - 1 < count)
            return UsageError(std::string(step->name) + " needs " + step->operands);
        Operands operands(args.begin() + std::ptrdiff_t(k) + 1, args.begin() + std::ptrdiff_t(k + 1 + count));
        k += count;
        for (int number = 0; TakesMorePoints(*step) && k + 1 < args.size() && TryStrToInt(args[k + 1], number); ++k)
            operands.push_back(args[k + 1]);
        if (step->check)
            if (const std::string wrong = step->check(operands); !wrong.empty()) return UsageError(wrong);
        commands.push_back({step, std::move(operands)});
    }
    if (commands.empty()) return UsageError("no step given");

    // The display's depth holds for the whole run, as the screen's does for the window.
    cli.workspace.SetJpeg(JPEGSettingsForDisplay(displayBits));
    RegisterJpegFormat(cli.workspace.Jpeg());
    RegisterBitmapFormat();
    RegisterPngFormat();
    RegisterModuleHeifFormats();
    RegisterModuleStillPictureFormats();

    int status = 0;
    StandardInputPicture standardInput;  // `-` as a picture to read
    for (const Command& command : commands) {
        const LoadWarnings warnings;
        std::optional<std::string> failure;
        try {
            Operands operands = command.operands;
            if (ReadsPicture(*command.step) && operands[0] == "-") operands[0] = standardInput.Path();
            command.step->run(cli, operands);
        } catch (const StandardOutputError& e) {
            Report(e.Message());
            output.Reported(e.Error());
            status = 1;
        } catch (const std::exception& e) {
            failure = e.what();
            status = 1;
        }
        output.Flush();  // what the step printed comes first
        for (const std::string& warning : warnings.Said()) Warn(standardInput.AsGiven(warning));
        if (failure) Report(standardInput.AsGiven(*failure));
    }
    return output.Close(status);
}
