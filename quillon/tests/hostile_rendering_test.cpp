// Frames and pictures made to hurt the toolkit: a word of 100,000 letters, 200 nested layers, a
// small GIF with huge frames, and builds that throw. The cases that could hang or exhaust memory
// run in a child process under generous memory and CPU ceilings.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/tests/support/bounded_run.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/painting/image.h"
#include "quillon/painting/paragraph.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"
#include "quillon/views/toolkit_host.h"

using namespace quillon;

namespace hostile_rendering_test {

// Throws instead of using a gtest assertion because the callers run in a child process, where a
// recorded gtest failure would not reach the parent's results.
void expect(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

// Wraps from the inside out, so the last layer made is the root; zero levels give back the child
// itself.
ViewRef nestedOpacity(int levels, ViewRef child) {
  for (int i = 0; i < levels; ++i) child = makeView<Opacity>(0.99, std::move(child));
  return child;
}

// A GIF of a `screen`-sized screen and `frames` frames of one colour, `frameSize` square each.
std::vector<uint8_t> encodeGif(int screen, int frames, int frameSize) {
  std::vector<uint8_t> bytes;
  int error = 0;
  // The callback is a plain C function pointer, so the lambda can capture nothing and reaches the
  // vector through UserData. It returns the full length because the library takes a shorter count
  // as a failed write.
  GifFileType* gif = EGifOpen(&bytes, [](GifFileType* file, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(file->UserData);
    out->insert(out->end(), data, data + length);
    return length;
  }, &error);
  GifColorType colours[2] = {{255, 0, 0}, {0, 0, 255}};
  // The library wants a power of two as the colour count. The screen descriptor keeps its own copy
  // of the map, which is why this one is freed separately below.
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EGifPutScreenDesc(gif, screen, screen, 1, 0, map);
  // Each pixel is index 1, the blue entry, so a decoded frame should be solid blue.
  std::vector<GifPixelType> line(std::size_t(frameSize), 1);
  for (int f = 0; f < frames; ++f) {
    // Frames sit at 0,0 and have no colour map of their own, so they use the screen's. frameSize
    // may exceed the screen, which is what the hostile case relies on.
    EGifPutImageDesc(gif, 0, 0, frameSize, frameSize, false, nullptr);
    for (int y = 0; y < frameSize; ++y) EGifPutLine(gif, line.data(), frameSize);
  }
  // Closing writes the trailer through the callback, so it has to come before the bytes are
  // returned.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return bytes;
}

void longWordLayout() {
  TextSpan span{std::string(100000, 'w'), {}, {}};
  Paragraph paragraph(span, {});
  paragraph.layout(300);
  // More than 1000 lines for 100,000 letters means fewer than 100 letters to a line on average.
  expect(paragraph.lineCount() > 1000, "the long word should wrap");
  expect(paragraph.longestLine() < 320, "a wrapped line should stay near the width");
}

void longSpacedWordLayout() {
  TextSpan span{std::string(50000, 'w'), {}, {}};
  // The spacing alone makes the line about 75,000 units wide (50,000 x 1.5), and the infinite
  // layout width leaves nothing to wrap it.
  span.style.letterSpacing = 1.5;
  Paragraph paragraph(span, {});
  paragraph.layout(kInfinity);
  expect(paragraph.lineCount() == 1, "unwrapped text keeps one line");
}

void deepOpacityAtFullWindow() {
  HeadlessHost host({1920, 1080});
  host.render(nestedOpacity(200, makeView<SizedBox>(40.0, 40.0, makeView<ColoredBox>(Color(0xFFFF0000)))));
  host.render(nestedOpacity(200, makeView<ColoredBox>(Color(0xFF00FF00))));
  // 200 layers of 0.99 leave about 0.134 of the opacity, an alpha near 34 of 255, so the pixel is
  // faint but must not vanish.
  expect(host.frame().pixelAt(1000, 1000).alpha() > 0, "the nested layers should still paint");
}

void gifOfHugeFrames() {
  // A small file whose frames are far larger than its screen: at most a few frames are decoded.
  const std::vector<uint8_t> bytes = encodeGif(1, 40, 2000);
  // Decoded in full, the 40 frames would come to 160 million pixels, while the file stays small
  // because a single colour compresses well.
  const std::vector<ImageFrame> frames = decodeImageFrames(bytes);
  expect(!frames.empty() && frames.size() < 40, "decoding should stop at the pixel limit");
  expect(frames.front().image.width() == 1, "frames keep the screen's size");
}

void unbreakableParagraphOfTwentyMegabytes() {
  std::vector<std::string> lines;
  // The sink has to be in place before the render that cuts the text. It refers to a local vector,
  // so it is reset before that vector goes away.
  setDebugPrintSink([&](const std::string& line) { lines.push_back(line); });
  // 20 << 20 is 20,971,520 bytes, the number looked for in the report further down.
  const std::string text(std::size_t(20) << 20, 'w');
  HeadlessHost host({800, 600});
  const Image frame = host.render(makeView<Text>(text));
  setDebugPrintSink(nullptr);
  // Any opaque dark pixel in the top left 40x20 corner counts as ink, so the check does not depend
  // on the exact shape of a glyph.
  bool painted = false;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 20; ++y)
      painted = painted || (frame.pixelAt(x, y).alpha() > 128 && frame.pixelAt(x, y).red() < 128);
  expect(painted, "the text's start should be painted");
  bool reported = false;
  for (const std::string& line : lines)
    reported = reported || line.find("20971520 bytes") != std::string::npos;
  expect(reported, "the cut should be reported with the text's length");
  // Laying out a paragraph directly shows that the cut happens in the paragraph itself and not
  // just in the text view.
  Paragraph paragraph(TextSpan{text, {}, {}}, {});
  paragraph.layout(800);
  expect(paragraph.plainText().size() < text.size() && paragraph.lineCount() > 100, "the kept text wraps");
}

TEST(HostileRendering, AnUnbreakableParagraphOfTwentyMegabytesRendersCutWithinBounds) {
  EXPECT_EQ(tovik::bounded::runBounded(unbreakableParagraphOfTwentyMegabytes,
                                       {.memoryMiB = 1024, .cpuSeconds = 20}),
            "ok");
}

TEST(HostileRendering, EachCaseEndsWithinItsBounds) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"a word of 100,000 letters", longWordLayout},
      {"a spaced word of 50,000 letters", longSpacedWordLayout},
      {"200 nested opacities at 1920x1080", deepOpacityAtFullWindow},
      {"a GIF of 40 frames of 2000x2000 on a 1x1 screen", gifOfHugeFrames},
  };
  for (const auto& [name, run] : cases) {
    // Every case gets its own bounded run, and an EXPECT lets the later cases go on after a
    // failure; the name tells which one it was.
    EXPECT_EQ(tovik::bounded::runBounded(run, {.memoryMiB = 1024, .cpuSeconds = 120}), "ok") << name;
  }
}

TEST(HostileRendering, NestedOpacitiesComposeAsOneLayer) {
  HeadlessHost host({20, 20});
  const Image once = host.render(makeView<Opacity>(0.25, makeView<ColoredBox>(Color(0xFFFF0000))));
  const Color single = once.pixelAt(10, 10);
  const Image twice =
      host.render(makeView<Opacity>(0.5, makeView<Opacity>(0.5, makeView<ColoredBox>(Color(0xFFFF0000)))));
  // 0.5 x 0.5 must give exactly the pixel of a single 0.25, with no rounding difference from the
  // second layer. The alpha is 0.25 x 255 = 63.75, hence 64.
  EXPECT_EQ(twice.pixelAt(10, 10), single);
  EXPECT_NEAR(single.alpha(), 64, 1);
}

TEST(HostileRendering, FramesOfAGifShareThePixelLimit) {
  const std::vector<uint8_t> bytes = encodeGif(10, 5, 100);
  EXPECT_EQ(decodeImageFrames(bytes).size(), 5u);
  // Each frame costs its own 10,000 pixels and a 100-pixel copy of the screen.
  EXPECT_EQ(decodeImageFrames(bytes, 100 + 2 * 10100).size(), 2u);
  // 5000 is less than the 10,000 pixels of the first frame, so the result is empty and not a
  // partial frame.
  EXPECT_TRUE(decodeImageFrames(bytes, 5000).empty());
  EXPECT_EQ(decodeImageFrames(bytes).front().image.pixelAt(3, 3), Color(0xFF0000FF));
  // A limit of 50 is below even the 100 pixels of the screen, and the single-image decoder then
  // returns no value.
  EXPECT_FALSE(decodeImage(bytes, 50).has_value());
}

class ThrowingView : public StatelessView {
 public:
  ViewRef build(BuildContext&) const override { throw std::runtime_error("bad expression"); }
};

TEST(HostileRendering, AFailingBuildShowsItsErrorViewAndTheRestRenders) {
  ToolkitHost toolkit;
  toolkit.errorViewBuilder = [](std::exception_ptr) { return makeView<ColoredBox>(Color(0xFF0000FF)); };
  // Locals are destroyed in reverse order, so the host goes first, then the scope, then the
  // toolkit that the scope refers to.
  const ToolkitHostScope toolkitInScope{toolkit};
  HeadlessHost host({40, 20});
  std::vector<std::string> reports;
  host.binding().onError = [&](const std::string& context, std::exception_ptr error) {
    // An exception_ptr cannot be read directly; rethrowing it is the way to get at the message.
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      reports.push_back(context + ": " + e.what());
    }
  };
  const Image frame = host.render(makeView<Row>(ViewList{
      makeView<SizedBox>(20.0, 20.0, makeView<ThrowingView>()),
      makeView<SizedBox>(20.0, 20.0, makeView<ColoredBox>(Color(0xFF00FF00))),
  }));
  // `reports` was declared after the host and so is destroyed before it. Clearing the handler
  // keeps the host from calling into a dead vector later.
  host.binding().onError = nullptr;
  // The failing view fills x = 0..20 and the healthy one 20..40, so these two pixels tell the
  // error view from its untouched sibling.
  EXPECT_EQ(frame.pixelAt(5, 5), Color(0xFF0000FF));
  EXPECT_EQ(frame.pixelAt(30, 5), Color(0xFF00FF00));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("bad expression"), std::string::npos);
  // The next frame is attempted as usual.
  host.pump();
}

// A view whose render object cannot be made, as when memory runs out part way through a tree.
class UnmountableView : public LeafRenderObjectView {
 public:
  // Fails at a later point than a throwing build: the view exists, and it is the making of its
  // render object that throws.
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override { throw std::bad_alloc(); }
};

TEST(HostileRendering, AFirstBuildThatRunsOutOfMemoryShowsTheErrorViewInPlace) {
  ToolkitHost toolkit;
  toolkit.errorViewBuilder = [](std::exception_ptr) { return makeView<ColoredBox>(Color(0xFF0000FF)); };
  const ToolkitHostScope toolkitInScope{toolkit};
  HeadlessHost host({60, 20});
  std::vector<std::string> reports;
  host.binding().onError = [&](const std::string& context, std::exception_ptr) {
    reports.push_back(context);
  };
  Image frame;
  // The failures stand on both sides of a healthy box, at 0..20 and 40..60, so the row must carry
  // on past the first one and also cope with a failure in last place.
  EXPECT_NO_THROW(frame = host.render(makeView<Row>(ViewList{
                      makeView<SizedBox>(20.0, 20.0, makeView<UnmountableView>()),
                      makeView<SizedBox>(20.0, 20.0, makeView<ColoredBox>(Color(0xFF00FF00))),
                      makeView<SizedBox>(20.0, 20.0, makeView<UnmountableView>()),
                  })));
  host.binding().onError = nullptr;
  EXPECT_EQ(frame.pixelAt(5, 5), Color(0xFF0000FF));
  EXPECT_EQ(frame.pixelAt(30, 5), Color(0xFF00FF00));
  EXPECT_EQ(frame.pixelAt(50, 5), Color(0xFF0000FF));
  // One report for each failing view; the healthy one in between adds none.
  EXPECT_EQ(reports.size(), 2u);
  // The half-made elements are gone: the next root replaces the tree cleanly.
  EXPECT_EQ(host.render(makeView<ColoredBox>(Color(0xFF00FF00))).pixelAt(50, 5), Color(0xFF00FF00));
}

}  // namespace hostile_rendering_test
