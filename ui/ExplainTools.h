#pragma once
class TForm1;
class ExplainModel;

// The working and the colours beside the window: the 算式 panel, pinned
// samples with their 樣本點 table, and the 色彩分佈 window, sharing one
// model (ui/ExplainModel.h). Each panel's menu offers the three windows
// (算式… Ctrl+E, 樣本點… Ctrl+T, 色彩分佈… Ctrl+D, the keys working anywhere
// in the main window); the pointer over a panel is followed, a left click
// pins, and what the disc picks out is veiled over the panels, on the
// screen only.
void AttachExplainTools(TForm1& form);

// The model the three windows share, once attached: the pins, the pointer's
// sample, and the sectors dragged on the disc (OnSectorChosen).
ExplainModel& ExplainModelOf(TForm1& form);
