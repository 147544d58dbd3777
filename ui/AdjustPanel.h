#pragma once
class TForm1;

// 調整 HSI… on the middle panel's menu: a small non-modal panel that edits
// the workspace's H, S and I (hue rotation, saturation and intensity
// factors, equalization of the intensity) from what 轉換成HSI computed and
// rebuilds R, G and B; both panels repaint their views after every edit.
// Its controls wait for a conversion since the last load.
void AddAdjustPanel(TForm1& form);
