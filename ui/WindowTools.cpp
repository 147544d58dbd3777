#include "ui/WindowTools.h"

#include <string>
#include <vector>

#include "ui/AdjustPanel.h"
#include "ui/PointerReadout.h"
#include "ui/PanelMenus.h"
#include "ui/PictureCommands.h"
#include "ui/SelectPanel.h"
#include "ui/Unit1.h"
#include "ui/WorkspaceStatus.h"

void AttachWindowTools(TForm1& form)
{
    form.OnDropFiles.Add([&form](TObject*, const std::vector<std::string>& files) { form.OpenFile(files.front()); });
    AttachPointerReadout(form);
    AttachWorkspaceStatus(form);
    // The views first in each panel's menu, then the panels that work in
    // HSI (the middle panel's), then the commands on pictures.
    AddViewMenus(form);
    AddAdjustPanel(form);
    AddSelectPanel(form);
    AddPictureCommands(form);
}
