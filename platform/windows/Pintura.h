#pragma once

namespace plat {

// How the program paints its windows; once, after the QApplication exists and before any
// window is made. Qt's raster engine hands every fill taller than 96 rows to the global thread
// pool in pieces of 64 rows and waits for them. For the boxes and frames of a form, a few
// hundred rows at most, handing the pieces over and waking for them cost several times the
// filling itself: the pool gets one thread (one hand-over instead of one per piece), and under
// Fusion a group box's frame is drawn in strips short enough to stay on the window's thread.
// Under Fusion too, captions are drawn from their text laid out once, and buttons, combo boxes
// and number fields from images kept by their colours (Fusion keeps its own by each palette's
// identity, new in every window). The pixels are the same. And a window's layouts settle
// before it paints: a change deep in it is drawn once, not first half laid out.
void PreparaPintura();

}  // namespace plat
