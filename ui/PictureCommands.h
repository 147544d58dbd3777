#pragma once
#include <QString>

#include <string>

#include "platform/Graphics.h"

class TForm1;
class TImage;

// The panels' context menus: 選取區域… and 整張縮放 on the left panel, and on
// every panel 另存新檔… (what it shows) and 複製 (to the clipboard).
void AddPictureCommands(TForm1& form);

// 另存新檔… of a panel: a name suggested from the loaded file and what the
// panel shows, the last folder saved to in this session, the format by the
// extension typed (SavePicture).
void SavePanelAs(TForm1& form, TImage& panel);
// 複製 of a panel.
void CopyPanel(const TImage& panel);

// What a panel shows: its picture's top-left, at most the panel's size.
TBitmap PanelPicture(const TImage& panel);
// The name 另存新檔… suggests for a panel: "boats-H色環.png" for the middle
// panel showing H 色環 after boats.jpg was loaded.
QString SuggestedName(const TForm1& form, const TImage& panel);
// The picture as the file `fileName` names: PNG, BMP or JPEG by its
// extension (none: PNG), written whole or not at all. Throws Exception
// saying why, an extension that names no format among them.
void SavePicture(const TBitmap& picture, const std::string& fileName);
