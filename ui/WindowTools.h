#pragma once
#include <string>
#include <vector>

class TForm1;

// What the window offers beside its buttons and boxes: files dropped on it,
// the inspector and the workspace line below the boxes, and the panels'
// context menus (views, the nine points, regions, saving and copying). The
// window is whole without them; the program attaches them once it is made.
void AttachWindowTools(TForm1& form);

// Files dropped on the window or named on its command line: the first
// opens (OpenFile); the workspace line says how many others did not.
void OpenFiles(TForm1& form, const std::vector<std::string>& files);
