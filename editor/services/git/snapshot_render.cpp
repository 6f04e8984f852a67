/*
 * Renders a screen's source to a PNG and raw pixels without a window of its own. An artboard is
 * mounted in a headless host, and frames are awaited until its tree has settled or the time is up;
 * one more frame is then captured. The artboard's tree reports and the frame loop meet in a shared
 * SettleWatch, which the reports write and the loop reads.
 */
#include "editor/services/git/snapshot_render.h"

#include <chrono>
#include <memory>

#include "base/async/with_timeout.h"
#include "base/loop/event_loop.h"
#include "editor/edit_canvas/in_process_artboard.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/theme/theme_data.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"

namespace tovik::editor {
namespace {

using namespace std::chrono_literals;

// Apart from every window and preview view of the process.
constexpr std::int64_t kSnapshotViewId = 0x517A9;
constexpr auto kSettle = 300ms;
constexpr auto kFrameTimeout = 8s;
constexpr auto kFrameGap = 16ms;

// The end of the binding's next frame, which draws the studio's views and this one together: the
// frames stay the studio's own, in the context its window gives them.
base::Future<void> nextFrame(quillon::WidgetsQuillonBinding& binding) {
  // Shared with the callback, which may still run after the timeout has ended the wait.
  auto done = std::make_shared<base::Promise<void>>();
  binding.scheduler().addPostFrameCallback([done](quillon::FrameDuration) {
    if (!done->isCompleted()) done->setValue();
  });
  binding.scheduler().scheduleFrame();
  return base::withTimeout(done->future(), kFrameTimeout);
}

// The artboard collects its tree again on a schedule but reports only a tree that differs from
// the last: a collection that passes without a report is the second one that agrees.
struct SettleWatch {
  int collects = 0;
  int stable = 0;
  // Sizes that no real tree has, so the first report does not count as a repeat.
  std::tuple<double, double, std::size_t> last{-1, -1, 0};
  base::TimePoint lastReport{};

  bool settled(base::TimePoint now) const {
    // Long enough for the next scheduled collection to have passed without a report. If that delay
    // were 100 ms, a report at 40 ms would count as settled from 156 ms on.
    const auto quiet = std::chrono::milliseconds(kArtboardCollectDelaysMs[1]) + kFrameGap;
    return collects >= 1 && (stable > 0 || now - lastReport >= quiet);
  }
};

std::vector<std::uint8_t> rgbaOf(const quillon::Image& image) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(image.width()) * image.height() * 4);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const quillon::Color c = image.pixelAt(x, y);
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                               static_cast<std::uint8_t>(c.blue()), static_cast<std::uint8_t>(c.alpha())});
    }
  }
  return rgba;
}

}  // namespace

std::vector<std::uint8_t> encodeRgbaPng(const std::vector<std::uint8_t>& rgba, int width, int height) {
  // A size that does not match the buffer gives no bytes, as the loop below reads four for each
  // pixel without further checks.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return {};
  quillon::Image image = quillon::Image::create(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows follow each other without padding: at width 390 the pixel x = 2, y = 1 starts at byte
      // (390 + 2) × 4 = 1568.
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      image.setPixel(x, y, quillon::Color::fromARGB(p[3], p[0], p[1], p[2]));
    }
  }
  return image.encodePng();
}

base::Future<std::optional<SnapshotPicture>> renderSnapshot(SnapshotRender job) {
  base::EventLoop& loop = base::EventLoop::current();
  auto host = std::make_unique<quillon::HeadlessHost>(quillon::Size{kSnapshotWidth, kSnapshotHeight}, 1.0,
                                                      kSnapshotViewId);
  auto watch = std::make_shared<SettleWatch>();
  auto board = std::make_shared<InProcessArtboard>(job.source, job.path);
  board->pin = job.pin;
  board->brightness = "dark";
  board->importLoader = job.importLoader;
  board->scopeKey = job.scopeKey;
  board->onTree = [watch](const std::vector<InspectorTreeNode>& tree, quillon::Size size) {
    ++watch->collects;
    watch->lastReport = base::EventLoop::current().now();
    const std::tuple<double, double, std::size_t> signature{size.width, size.height, tree.size()};
    // Two reports agree when the size and the number of nodes are the same; any difference starts
    // the count again.
    watch->stable = signature == watch->last ? watch->stable + 1 : 0;
    watch->last = signature;
  };
  std::optional<SnapshotPicture> picture;
  try {
    quillon::ViewRef content = board;
    if (job.ambientScope) content = quillon::makeView<render::TovikAmbientTheme>(content, job.ambientScope);
    host->setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::dark(), content));
    const base::TimePoint start = loop.now();
    while (true) {
      auto drawn = nextFrame(host->binding());
      co_await drawn;
      // Asked only after a frame has come, so at least one is drawn, and a slow one can carry the
      // wait past the limit.
      if (loop.now() - start >= kSettle || watch->settled(loop.now())) break;
    }
    auto last = nextFrame(host->binding());
    co_await last;
    const quillon::Image& frame = host->frame();
    // A frame of another size gives no picture, so callers can rely on the fixed dimensions.
    if (frame.width() == kSnapshotWidth && frame.height() == kSnapshotHeight) {
      SnapshotPicture taken{frame.encodePng(), rgbaOf(frame)};
      if (!taken.png.empty()) picture = std::move(taken);
    }
  } catch (const std::exception&) {
    picture.reset();
  }
  // Freed before the result goes out, so the fixed view id is no longer in use when the caller
  // starts the next render.
  host.reset();
  co_return picture;
}

}  // namespace tovik::editor
