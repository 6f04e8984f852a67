// Drops files onto an X window as a desktop file manager does, through the XDND protocol: the
// drop's offer, its position, the drop, then the "text/uri-list" the target asks for.
// Usage: tovik_xdnd_drop <window id> <x> <y> <path>...   (x and y inside the window)
// Exits 0 once the target says it finished, 1 when it refused the drop or never answered.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

std::string fileUri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

void sendClientMessage(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3,
                       long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <window id> <x> <y> <path>...\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const Window target = std::strtoul(argv[1], nullptr, 0);
  std::string uris;
  for (int i = 4; i < argc; ++i) uris += fileUri(argv[i]) + "\r\n";

  const Window root = DefaultRootWindow(display);
  const Window source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
  const Atom selection = atom("XdndSelection"), enter = atom("XdndEnter"), position = atom("XdndPosition"),
             status = atom("XdndStatus"), drop = atom("XdndDrop"), finished = atom("XdndFinished"),
             leave = atom("XdndLeave"), copy = atom("XdndActionCopy"), uriList = atom("text/uri-list");
  XSetSelectionOwner(display, selection, source, CurrentTime);
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, target, root, std::atoi(argv[2]), std::atoi(argv[3]), &rootX, &rootY,
                        &child);

  sendClientMessage(display, target, enter, static_cast<long>(source), 5L << 24, static_cast<long>(uriList),
                    0, 0);
  sendClientMessage(display, target, position, static_cast<long>(source), 0, (long(rootX) << 16) | rootY,
                    CurrentTime, static_cast<long>(copy));
  const std::time_t deadline = std::time(nullptr) + 10;
  bool dropped = false;
  while (std::time(nullptr) < deadline) {
    if (!XPending(display)) {
      pollfd wait{ConnectionNumber(display), POLLIN, 0};
      poll(&wait, 1, 200);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == ClientMessage && event.xclient.message_type == status && !dropped) {
      if (!(event.xclient.data.l[1] & 1)) {
        sendClientMessage(display, target, leave, static_cast<long>(source), 0, 0, 0, 0);
        std::fprintf(stderr, "the window refused the drop\n");
        return 1;
      }
      dropped = true;
      sendClientMessage(display, target, drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
    } else if (event.type == SelectionRequest) {
      const XSelectionRequestEvent& request = event.xselectionrequest;
      XEvent answer{};
      answer.xselection.type = SelectionNotify;
      answer.xselection.display = display;
      answer.xselection.requestor = request.requestor;
      answer.xselection.selection = request.selection;
      answer.xselection.target = request.target;
      answer.xselection.time = request.time;
      answer.xselection.property = None;
      if (request.target == uriList) {
        const Atom property = request.property != None ? request.property : request.target;
        XChangeProperty(display, request.requestor, property, uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uris.data()), static_cast<int>(uris.size()));
        answer.xselection.property = property;
      }
      XSendEvent(display, request.requestor, False, NoEventMask, &answer);
      XFlush(display);
    } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
      XCloseDisplay(display);
      return 0;
    }
  }
  std::fprintf(stderr, "the window never finished the drop\n");
  return 1;
}
