#pragma once
class TForm1;

// 依色彩選取… on the middle panel's menu: a small non-modal panel of hue,
// saturation and intensity ranges. The right-hand panel shows the view 選取
// (the selected samples in the picture's colours, the others gray) and the
// workspace line the count; while it is open, a click on a sample of any
// panel centres the hue range on that sample's hue.
void AddSelectPanel(TForm1& form);
