#pragma once
class QWidget;
class TForm1;
class ExplainModel;

// Pinned samples: a left click on any panel pins the sample there (at most
// 16; clicking a pinned one selects it), drawn over the three panels as
// numbered squares, on the screen only. The 樣本點 window lists them (#, x,
// y, R, G, B, H, S, I, as hsi-cli's `samples`), brought up to date whenever
// the workspace changes; a row selected there is the sample the 算式 panel
// shows. Delete or 移除 removes the selected pin, Escape clears the
// selection, Ctrl+C or 複製 copies the table as tab-separated text with its
// header, 另存 CSV… saves it (whole or not at all); a sample can be pinned
// by its x and y from the keyboard too. Returns the window, made hidden; it
// shows itself, without taking the focus, when the first pin is made.
QWidget* AttachSamplePins(TForm1& form, ExplainModel& model);
