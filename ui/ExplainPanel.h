#pragma once
class QWidget;
class TForm1;
class ExplainModel;

// The 算式 window: the working of one sample, the selected pin's or else the
// one under the pointer, step by step with the numbers put in, as
// hsi-cli's `explain` prints it: the forward part from the workspace's R, G
// and B, the inverse part from its H, S and I. Two tables (量, 算式, 值) a
// screen reader reads cell by cell, and notes on what the program does
// where the formulas have no answer. Not modal; made hidden.
QWidget* MakeExplainPanel(TForm1& form, ExplainModel& model);
