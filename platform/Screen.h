#pragma once

// The screen's bits per pixel times its colour planes, as the system reports
// them now (24 when there is no screen to ask).
int ScreenBitsPerPixel();

// The pointer shows the program busy while this lives, as the framework's
// Screen->Cursor = crHourGlass did, and comes back on every path.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
