// The program entry: read the command line, start the application, build
// the main window, run it. `hsi-demo FILE` opens FILE once the window is up.
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/Forms.h"
#include "ui/Language.h"
#include "ui/Unit1.h"
#include "ui/WindowTools.h"

int main(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case CommandLine::Help: std::fputs(Usage(line.language).c_str(), stdout); return std::fflush(stdout) == 0 ? 0 : 1;
    case CommandLine::Version: std::puts("hsi-demo " HSI_VERSION); return std::fflush(stdout) == 0 ? 0 : 1;
    case CommandLine::UsageError:
        std::fprintf(stderr, "hsi-demo: %s\n%s", line.error.c_str(), Usage(line.language).c_str());
        return 2;
    case CommandLine::Run: break;
    }
    try {
        Application->Initialize();
        UseLanguage(line.language);
        Application->CreateForm(Form1);
        AttachWindowTools(*Form1);
        if (!line.files.empty()) {
            // Runs once the loop has started, so the window is shown first and
            // an error box opens over it.
            QTimer::singleShot(0, Form1, [files = line.files] {
                Application->Dispatch(Form1, [&](TObject*) { OpenFiles(*Form1, files); });
            });
        }
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
