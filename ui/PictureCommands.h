#pragma once
#include <string>

#include "platform/Graphics.h"

class TForm1;
class TImage;

// The panels' context menus: 選取區域… and 整張縮放 on the left panel, and on
// every panel 另存新檔… (what it shows, as PNG) and 複製 (to the clipboard).
void AddPictureCommands(TForm1& form);

// What a panel shows: its picture's top-left, at most the panel's size.
TBitmap PanelPicture(const TImage& panel);
// The picture as a PNG file, written whole or not at all. Throws Exception
// saying why.
void SavePng(const TBitmap& picture, const std::string& fileName);
