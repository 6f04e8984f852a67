#pragma once

namespace tovik::app {

// From now on a lost connection to the X server (the server ended, the socket closed) ends the
// process at once with status 1 and a line saying so. Xlib's own answer is exit(), which runs the
// process's static destructors while the window's views are still mounted.
void endTheProcessWhenTheDisplayIsLost();

}  // namespace tovik::app
