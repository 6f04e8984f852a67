#pragma once

namespace tovik::app {

// Disposes the views of a root view taken off its window. They wait for a frame that never comes
// to be disposed, and they hold on to what the window lent them (its textures, its plug-ins) and
// to files and timers on the loop: they go while all of that still lives.
void disposeDetachedViews();

}  // namespace tovik::app
