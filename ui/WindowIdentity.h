#pragma once
class TForm1;

// The window's identity on the desktop: the project's icon (the installed
// theme's, else the one built in) and desktop entry for the window and its
// dialogs; and its place: a second window on the same display, started while
// the first is open, cascades from it instead of covering it.
void GiveWindowItsIdentity(TForm1& form);

// The id of the desktop entry, the icon and the metadata alike.
inline constexpr const char* ApplicationId = "io.github.hsidemo.HsiDemo";
