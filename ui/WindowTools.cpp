/*
 * AttachWindowTools wires the window's extras in one fixed order: the status line exists before
 * the panels that write to it, and the view entries come first in each menu. OpenFiles opens only
 * the first file of a list. It adds a note on how many were left unopened, whether the open
 * succeeds or throws.
 */
#include "ui/WindowTools.h"

#include <QCoreApplication>

#include <string>
#include <vector>

#include "ui/AdjustPanel.h"
#include "ui/ExplainTools.h"
#include "ui/PointerReadout.h"
#include "ui/PanelMenus.h"
#include "ui/PictureCommands.h"
#include "ui/SelectPanel.h"
#include "ui/Unit1.h"
#include "ui/WindowIdentity.h"
#include "ui/WindowKeys.h"
#include "ui/WorkspaceStatus.h"

namespace {

class ToolTexts {
    Q_DECLARE_TR_FUNCTIONS(WindowTools)

public:
    // The %n with n picks the plural form. For example, three dropped files give n = 2.
    static QString OthersNotOpened(int n) { return tr("（一次只開啟一個檔案：其餘 %n 個未開啟）", nullptr, n); }
};

}  // namespace

void AttachWindowTools(TForm1& form)
{
    form.OnDropFiles.Add([&form](TObject*, const std::vector<std::string>& files) { OpenFiles(form, files); });
    AttachPointerReadout(form);
    AttachWindowKeys(form);
    GiveWindowItsIdentity(form);
    // Made before the select panel and the other tools, which find the line by its object name and
    // write nothing if it isn't there yet.
    AttachWorkspaceStatus(form);
    // The views first in each panel's menu, then the panels that work in
    // HSI (the middle panel's), then the commands on pictures.
    AddViewMenus(form);
    AddAdjustPanel(form);
    AddSelectPanel(form);
    AddPictureCommands(form);
    AttachExplainTools(form);
}

void OpenFiles(TForm1& form, const std::vector<std::string>& files)
{
    if (files.empty()) return;
    // Added after the open so that the note follows whatever the open's change put on the line,
    // instead of being replaced by it.
    const auto others = [&] {
        if (files.size() > 1)
            AddToWorkspaceLine(form, ToolTexts::OthersNotOpened(static_cast<int>(files.size() - 1)));
    };
    try {
        form.OpenFile(files.front());
    } catch (...) {
        others();
        throw;
    }
    others();
}
