#pragma once
class TForm1;

// The window by keyboard (the panels take the focus after the buttons and
// boxes, as the form sets its tab order): Ctrl+O clicks 開啟檔案, Ctrl+S and Ctrl+C save and copy the
// current panel (the focused one, else the one the pointer was over last,
// else the middle one), F1 opens a short help.
void AttachWindowKeys(TForm1& form);
