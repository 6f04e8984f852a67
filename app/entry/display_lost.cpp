#include "app/entry/display_lost.h"

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "base/process/end_now.h"
#include "quillon/painting/font_registry.h"

namespace tovik::app {
namespace {

void sayLostDisplay(Display* display) {
  const int error = errno;
  const char* name = display ? DisplayString(display) : nullptr;
  std::fprintf(stderr, "tovik_studio: the connection to the X server of the display \"%s\" was lost (%s)\n",
               name ? name : "?", error ? std::strerror(error) : "the server closed it");
  std::fflush(nullptr);
}

int endOnLostDisplay(Display* display) {
  sayLostDisplay(display);
  // Like any end with work left: no destructors run, so what they would remove goes now.
  quillon::FontRegistry::removeTemporaryFolder();
  std::_Exit(1);
}

int sayLostDisplayOnce(Display* display) {
  // Xlib's handlers are the process's own, with no place for state of the caller: the calls that
  // meet the broken connection after the first are not said again.
  static std::atomic<bool> said{false};
  if (said.exchange(true)) return 0;
  sayLostDisplay(display);
  // The normal close that follows keeps unsaved text, but a part of it may wait on the display it
  // lost: the studio then ends with the same status within a bound.
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(15) * base::kEndSlowdown);
    quillon::FontRegistry::removeTemporaryFolder();
    base::endProcessNow(1);
  }).detach();
  return 0;
}

// Within an Xlib handler no request may be made: the texts come from Xlib's own tables.
int sayProtocolError(Display* display, XErrorEvent* event) {
  using Kind = std::tuple<int, int, int>;
  // The handler is the process's own (see above); a flood of one kind is said once.
  static std::set<Kind> said;
  if (said.size() > 64 || !said.insert({event->error_code, event->request_code, event->minor_code}).second) return 0;
  char text[256] = "";
  XGetErrorText(display, event->error_code, text, sizeof text);
  char request[128] = "";
  const std::string number = std::to_string(event->request_code);
  XGetErrorDatabaseText(display, "XRequest", number.c_str(), "", request, sizeof request);
  std::fprintf(stderr,
               "tovik_studio: X protocol error %s, from request %d.%d%s%s%s on resource 0x%lx; the studio goes on\n",
               text, event->request_code, event->minor_code, *request ? " (" : "", request, *request ? ")" : "",
               event->resourceid);
  std::fflush(stderr);
  return 0;
}

}  // namespace

void endTheProcessWhenTheDisplayIsLost() {
  XSetIOErrorHandler(endOnLostDisplay);
  XSetErrorHandler(sayProtocolError);
}

void sayWhenTheDisplayIsLost() { XSetIOErrorHandler(sayLostDisplayOnce); }

}  // namespace tovik::app
