#pragma once
class TForm1;

// The panels' context menus: the middle panel's views (H, H 色環, S, I, and
// under 比較 V, L, S (HSV) and S (HSL)), the right-hand panel's (RGB, 誤差),
// and on every panel 標示九點, the nine readout points marked over the panels
// on screen. Adds to a panel's menu if it has one already. Also the hue
// legend under the middle panel.
void AddViewMenus(TForm1& form);
