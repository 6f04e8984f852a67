#pragma once

namespace tovik::app {

// From now on a lost connection to the X server (the server ended, the socket closed) ends the
// process at once with status 1 and a line saying so. Xlib's own answer is exit(), which runs the
// process's static destructors while the window's views are still mounted.
//
// An X protocol error (a request on a window, pixmap or property another client removed) is said
// once for each kind, with the request that failed, and the program goes on: Xlib's own answer
// is to exit with status 1.
void endTheProcessWhenTheDisplayIsLost();

// Once the window watches its own connection (it then ends as a close does): a lost connection is
// only said, and the call that found it returns.
void sayWhenTheDisplayIsLost();

}  // namespace tovik::app
