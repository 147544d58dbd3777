// The program entry: start the application, build the main window, run it.
// `hsi-demo FILE` opens FILE once the window is up.
#include <QTimer>

#include <string>

#include "platform/Forms.h"
#include "ui/Unit1.h"
#include "ui/WindowTools.h"

int main(int argc, char** argv)
{
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        AttachWindowTools(*Form1);
        if (argc > 1) {
            // Runs once the loop has started, so the window is shown first and
            // an error box opens over it.
            const std::string fileName = argv[1];
            QTimer::singleShot(0, Form1, [fileName] {
                Application->Dispatch(Form1, [&](TObject*) { Form1->OpenFile(fileName); });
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
