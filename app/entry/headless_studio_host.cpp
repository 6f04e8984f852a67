/*
 * Makes the output folder, mounts the root view in an offscreen host, then alternates between
 * pumping a frame, writing it as a PNG and running the event loop for one interval, so that work
 * finished meanwhile can show in the next frame. A folder or file that cannot be written ends the
 * run with exit code 1.
 */
#include "app/entry/headless_studio_host.h"
#include "app/entry/frame_interval.h"

#include <chrono>
#include <cstdio>

#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "quillon/embedding/headless_host.h"

namespace tovik::app {
namespace {

std::string frameName(int index) {
  char name[32];
  // Pads to at least two digits: 7 gives "frame-07.png", 120 gives "frame-120.png".
  std::snprintf(name, sizeof name, "frame-%02d.png", index);
  return name;
}

// Lets timers, file events and posted work of one frame interval run.
void runFor(base::EventLoop& loop, std::chrono::milliseconds interval) {
  base::EventLoop* target = &loop;
  loop.startTimer(interval, [target] { target->stop(); });
  loop.run();
}

}  // namespace

int HeadlessStudioHost::runApp(quillon::ViewRef root) {
  try {
    base::makeDirectories(folder_);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tovik_studio: cannot make %s: %s\n", folder_.c_str(), error.what());
    return 1;
  }
  int written = 0;
  {
    quillon::HeadlessHost host({kWidth, kHeight});
    // Frames are drawn here, one per interval, and never by the loop on its own.
    host.binding().scheduler().onScheduleFrame = [] {};
    host.setRootView(root);
    for (int index = 1; index <= frames_; ++index) {
      host.pump();
      const std::string path = folder_ + "/" + frameName(index);
      try {
        const std::vector<std::uint8_t> png = host.encodePng();
        base::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        ++written;
      } catch (const std::exception& error) {
        std::fprintf(stderr, "tovik_studio: cannot write %s: %s\n", path.c_str(), error.what());
        return 1;
      }
      runFor(loop_, kFrameInterval);
    }
    // Views taken off the host wait for a frame to be disposed: this last pump gives them one
    // while the host still exists.
    host.setRootView(nullptr);
    host.pump();
  }
  std::printf("Wrote %d frames to %s\n", written, folder_.c_str());
  return 0;
}

}  // namespace tovik::app
