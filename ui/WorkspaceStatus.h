#pragma once
class TForm1;

// A read-only line below the boxes saying in words what the workspace holds,
// brought up to date after every load (whichever way its file was chosen)
// and every click of 開啟檔案, 轉換成HSI and 轉回RGB (the handlers themselves
// are left as they are: their OnClick is wrapped). After 轉回RGB it gives the
// round trip's count.
void AttachWorkspaceStatus(TForm1& form);
