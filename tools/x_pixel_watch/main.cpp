// Watches a rectangle of an X window for its pixels to change, as an eye on the screen would:
// reads one command a line on standard input and answers each on a line of standard output.
//   mark       takes the rectangle's pixels now as the picture to compare with; answers "marked"
//   wait <ms>  reads the rectangle again and again until at least <least> of its pixels differ
//              from the marked picture; answers the monotonic clock in microseconds at which the
//              read that showed the change returned (the change came no later), or "timeout"
// Usage: tovik_x_pixel_watch <window id> <x> <y> <width> <height> <least changed pixels>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Rectangle {
  int x = 0, y = 0;
  unsigned width = 0, height = 0;
};

long long monotonicMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

// A rectangle's pixels as the server holds them: rows of `bytesPerPixel`-byte pixels.
struct Picture {
  std::vector<char> bytes;
  std::size_t bytesPerPixel = 4;
};

// The rectangle's pixels now, or none when the window cannot be read.
bool readPicture(Display* display, Window window, const Rectangle& area, Picture& picture) {
  XImage* image = XGetImage(display, window, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
  if (!image) return false;
  picture.bytesPerPixel = static_cast<std::size_t>(image->bits_per_pixel + 7) / 8;
  const std::size_t rowBytes = picture.bytesPerPixel * area.width;
  picture.bytes.resize(rowBytes * area.height);
  for (unsigned row = 0; row < area.height; ++row)
    std::memcpy(picture.bytes.data() + row * rowBytes, image->data + static_cast<std::size_t>(row) * image->bytes_per_line,
                rowBytes);
  XDestroyImage(image);
  return true;
}

// How many pixels differ, counted up to `enough`.
std::size_t changedPixels(const Picture& marked, const Picture& now, std::size_t enough) {
  if (marked.bytes.size() != now.bytes.size()) return enough;
  std::size_t changed = 0;
  const std::size_t step = marked.bytesPerPixel;
  for (std::size_t at = 0; at < marked.bytes.size() && changed < enough; at += step)
    changed += std::memcmp(marked.bytes.data() + at, now.bytes.data() + at, step) != 0;
  return changed;
}

// A window gone mid-run answers an error rather than ending the watcher.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s <window id> <x> <y> <width> <height> <least changed pixels>\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  XSetErrorHandler(ignoreError);
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const Rectangle area{std::atoi(argv[2]), std::atoi(argv[3]), static_cast<unsigned>(std::atoi(argv[4])),
                       static_cast<unsigned>(std::atoi(argv[5]))};
  const std::size_t least = std::strtoul(argv[6], nullptr, 10);
  Picture marked, now;
  std::string command;
  while (std::getline(std::cin, command)) {
    if (command == "mark") {
      std::cout << (readPicture(display, window, area, marked) ? "marked" : "error") << std::endl;
    } else if (command.rfind("wait ", 0) == 0) {
      const long long until = monotonicMicros() + std::atoll(command.c_str() + 5) * 1000;
      std::string answer = "timeout";
      while (monotonicMicros() < until) {
        if (!readPicture(display, window, area, now)) {
          answer = "error";
          break;
        }
        if (changedPixels(marked, now, least) >= least) {
          answer = std::to_string(monotonicMicros());
          break;
        }
        // A short rest between reads leaves the X server to the studio's own drawing.
        const timespec rest{0, 200'000};
        nanosleep(&rest, nullptr);
      }
      std::cout << answer << std::endl;
    } else {
      std::cout << "unknown command" << std::endl;
    }
  }
  XCloseDisplay(display);
  return 0;
}
