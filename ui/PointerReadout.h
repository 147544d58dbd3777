#pragma once
class TForm1;

// Two read-only lines below the boxes: the sample under the pointer and what
// the workspace holds there, then what the panel under it paints. Empty while
// the pointer is over no panel. Only reads: no plane, panel or box changes.
void AttachPointerReadout(TForm1& form);
