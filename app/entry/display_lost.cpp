#include "app/entry/display_lost.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "quillon/painting/font_registry.h"

namespace tovik::app {
namespace {

int endOnLostDisplay(Display* display) {
  const int error = errno;
  const char* name = display ? DisplayString(display) : nullptr;
  std::fprintf(stderr, "tovik_studio: the connection to the X server of the display \"%s\" was lost (%s)\n",
               name ? name : "?", error ? std::strerror(error) : "the server closed it");
  std::fflush(nullptr);
  // Like any end with work left: no destructors run, so what they would remove goes now.
  quillon::FontRegistry::removeTemporaryFolder();
  std::_Exit(1);
}

}  // namespace

void endTheProcessWhenTheDisplayIsLost() { XSetIOErrorHandler(endOnLostDisplay); }

}  // namespace tovik::app
