#pragma once

class TForm1;

// 選取區域…: the whole picture last loaded, reduced, with a 423 x 384 frame
// the user drags over it or moves with the arrow keys, and a line saying
// where it stands; OK loads the region the frame covers.
void ChooseRegion(TForm1& form);
