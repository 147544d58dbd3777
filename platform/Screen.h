#pragma once

// The screen's bits per pixel times its colour planes, as the system reports
// them now (24 when there is no screen to ask).
int ScreenBitsPerPixel();
