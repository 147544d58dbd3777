#pragma once
#include <cstdint>

class QString;
class TForm1;

// A read-only line below the boxes saying in words what the workspace holds,
// brought up to date after every change of the workspace session: every
// load (whichever way its file was chosen, with what the load had to say), a
// cancelled or failed 開啟檔案, 轉換成HSI and 轉回RGB, with the round trip's
// count after the last (and the exact round trip's beside it), and the
// edits of 調整 HSI.
void AttachWorkspaceStatus(TForm1& form);

// Says `text` on that line ("工作區：" before it), for a tool whose work is
// not a change of the session (a selection counted, say); the next change
// of the session says its own.
void SayInWorkspaceLine(TForm1& form, const QString& text);
// Adds `text` to what the line says now.
void AddToWorkspaceLine(TForm1& form, const QString& text);

// A count as the window's texts write it, grouped by thousands: "162,432".
QString CountText(std::uint64_t count);
