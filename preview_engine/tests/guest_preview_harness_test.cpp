// Plays the studio's end: the real guest host library starts the real program as a guest,
// and the test speaks to it through the engine channel as the studio's client will.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <optional>
#include <span>

#include "base/text/base64.h"
#include "preview_engine/tests/guest_preview_harness.h"

namespace tovik::preview_engine {
namespace guest_preview_harness_test {

using namespace std::chrono_literals;
using guest_preview_harness::GuestEvent;
using guest_preview_harness::GuestPreviewHarness;
using quillon::EncodableMap;
using quillon::EncodableValue;

// A document whose box grows when it is tapped.
constexpr char kTapDocument[] =
    "Align alignment: topLeft @w: 100\n"
    "  GestureDetector onTap: (){ w = 400 }\n"
    "    Container width: $w height: 300 color: \"#FFFF0000\"\n";

TEST_F(GuestPreviewHarness, TheGuestIsReadyThenRendersAndReportsAClearedError) {
  ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  EXPECT_EQ(events.front().method, "ready");
  // Events pile up in arrival order, so the count taken here marks where this render's own events
  // begin. Without it, an "error" or "warning" sent while the guest started could satisfy the wait
  // below.
  const size_t before = events.size();
  renderPreview("Container width: 10 height: 10 color: \"#FF00FF00\"\n");
  // The clear goes out before the build and the warning after it, in messages of their own.
  ASSERT_TRUE(runUntil([&] { return eventAfter(before, "error") && eventAfter(before, "warning"); }));
  const GuestEvent* warning = eventAfter(before, "warning");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(*warning->data.find("file"), EncodableValue("/tmp/tovik-harness/main.tovik"));
  EXPECT_EQ(*eventAfter(before, "error")->data.find("clear"), EncodableValue(true));
}

// A document that cannot be parsed is said with its error and the stack it failed in.
TEST_F(GuestPreviewHarness, AParseErrorCarriesItsStack) {
  ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  const size_t before = events.size();
  // Three hundred opening and three hundred closing brackets are balanced, so the document fails
  // on its nesting depth and not on a missing bracket. The message is matched on "nest deeper
  // than" alone, which leaves the limit itself free to change.
  renderPreview("Text x: " + std::string(300, '[') + std::string(300, ']') + "\n");
  const GuestEvent* error = nullptr;
  // An "error" event also carries the clear that goes out before a build, and that one has no
  // failure to read. The search therefore asks for a "message" field as well and keeps the first
  // match. The pointer goes into the events vector, so it is good only until another event is
  // added; nothing after this wait runs the loop again.
  ASSERT_TRUE(runUntil([&] {
    for (size_t i = before; i < events.size() && !error; ++i) {
      if (events[i].method == "error" && events[i].data.find("message")) error = &events[i];
    }
    return error != nullptr;
  }));
  const std::string* message = error->data.find("message")->get<std::string>();
  ASSERT_TRUE(message);
  EXPECT_NE(message->find("nest deeper than"), std::string::npos) << *message;
  ASSERT_TRUE(error->data.find("stack"));
  const std::string* stack = error->data.find("stack")->get<std::string>();
  ASSERT_TRUE(stack);
  // The stack has a fixed shape: the error's type and message on the first line, then one indented
  // "at" line with the document's path. The message is spliced in from the same event, so the two
  // fields must agree word for word.
  EXPECT_EQ(*stack, "TovikParseLimitError: " + *message + "\n    at /tmp/tovik-harness/main.tovik");
}

TEST_F(GuestPreviewHarness, ALaterRenderWinsAndItsFrameIsShown) {
  ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  // The two renders go out back to back with no turn of the loop asked for between them. The wait
  // accepts only the second document's green, so a guest that ended on the blue one would run into
  // the time limit.
  renderPreview("Container color: \"#FF0000FF\"\n");
  renderPreview("Container color: \"#FF00FF00\"\n");
  ASSERT_TRUE(runUntil([&] {
    const quillon::Image shown = frame();
    return !shown.isNull() && shown.pixelAt(5, 5) == quillon::Color(0xFF00FF00);
  }));
  // This test never resizes, so 800 is the width the harness starts the guest with.
  EXPECT_EQ(frame().width(), 800);
}

TEST_F(GuestPreviewHarness, AClickChangesTheDocumentAndTheNextFrameShowsIt) {
  ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  renderPreview(kTapDocument);
  // The box starts 100 wide and 300 high in the top-left corner, so (50, 50) is inside it and
  // (300, 50) is outside. Once the tap sets w to 400, x = 300 falls inside too. Waiting for red at
  // (50, 50) also makes sure there is something to hit before the click is sent.
  ASSERT_TRUE(runUntil([&] {
    const quillon::Image shown = frame();
    return !shown.isNull() && shown.pixelAt(50, 50) == quillon::Color(0xFFFF0000);
  }));
  EXPECT_NE(frame().pixelAt(300, 50), quillon::Color(0xFFFF0000));
  // A tap needs both halves. The button mask is taken from the first letter of the kind: "down"
  // sends 1 for the pressed button and "up" sends 0, as nothing is held any more.
  for (const char* kind : {"down", "up"}) {
    engine->invokeMethod("sendPointer", EncodableMap{{"engineHandle", handle}, {"kind", kind}, {"x", 50.0},
                                                     {"y", 50.0}, {"buttons", kind[0] == 'd' ? 1 : 0}});
  }
  EXPECT_TRUE(runUntil([&] { return frame().pixelAt(300, 50) == quillon::Color(0xFFFF0000); }));
}

TEST_F(GuestPreviewHarness, AScreenshotAtRatioTwoHasTwiceTheRootSize) {
  ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  engine->invokeMethod("resize", EncodableMap{{"engineHandle", handle}, {"widthPx", 400}, {"heightPx", 300},
                                              {"dpr", 1.0}});
  renderPreview("Container color: \"#FF00FF00\"\n");
  // A frame 400 wide proves that the guest has taken the new size. Asking for the screenshot
  // before that would leave open which size it was made from.
  ASSERT_TRUE(runUntil([&] {
    const quillon::Image shown = frame();
    return !shown.isNull() && shown.width() == 400;
  }));
  const size_t before = events.size();
  send("captureScreenshot", EncodableMap{{"requestId", 7}, {"pixelRatio", 2.0}});
  ASSERT_TRUE(runUntil([&] { return eventAfter(before, "screenshot") != nullptr; }));
  const GuestEvent& shot = *eventAfter(before, "screenshot");
  EXPECT_EQ(*shot.data.find("requestId"), EncodableValue(7));
  const auto* png = shot.data.find("png");
  ASSERT_NE(png, nullptr);
  const std::string text = *png->get<std::string>();
  // The PNG header's width and height, after base64: decode the first 32 bytes.
  std::vector<uint8_t> bytes;
  uint32_t buffer = 0;
  int bits = 0;
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Each base64 character carries 6 bits, so 44 of them give 264 bits, or 33 bytes. The header
  // fields read below end at byte 23, so this prefix is enough and the rest of the picture is left
  // undecoded.
  for (char c : text.substr(0, 44)) {
    // Bits enter at the low end and `bits` counts those not yet written out. After two characters
    // there are 12: the upper 8 become a byte and 4 stay for the next round. Old bits drift off
    // the top of the unsigned buffer, and the cast to uint8_t drops those already used.
    buffer = buffer << 6 | uint32_t(alphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(uint8_t(buffer >> bits));
    }
  }
  ASSERT_GE(bytes.size(), 24u);
  // PNG stores its numbers with the highest byte first. The bytes 0, 0, 3, 32 give 3 * 256 + 32 =
  // 800, which is the 400 wide root at ratio 2. The height follows at offset 20.
  const auto be32 = [&](size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  EXPECT_EQ(be32(16), 800u);
  EXPECT_EQ(be32(20), 600u);
}

TEST_F(GuestPreviewHarness, AScreenshotRightAfterAResizeKeepsTheNewSize) {
  ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  engine->invokeMethod(
      "resize", EncodableMap{{"engineHandle", handle}, {"widthPx", 400}, {"heightPx", 300}, {"dpr", 1.0}});
  renderPreview("Container color: \"#FF00FF00\"\n");
  ASSERT_TRUE(runUntil([&] { return !frame().isNull() && frame().width() == 400; }));
  // The still image a layout change asks for goes out with the new size, before its frame.
  const size_t before = events.size();
  engine->invokeMethod(
      "resize", EncodableMap{{"engineHandle", handle}, {"widthPx", 280}, {"heightPx", 300}, {"dpr", 1.0}});
  // The request follows the resize without waiting for a frame 280 wide, so the guest has to make
  // the still image while the new size is still fresh. That is the order in which an old size
  // could come back.
  send("captureScreenshot", EncodableMap{{"requestId", 8}, {"pixelRatio", 2.0}});
  ASSERT_TRUE(runUntil([&] { return eventAfter(before, "screenshot") != nullptr; }));
  EXPECT_TRUE(runUntil([&] { return frame().width() == 280; }))
      << "the guest went back to " << frame().width();
  // One frame at 280 does not prove that the size lasts. A render in another colour forces a later
  // frame, and the blue pixel tells that frame from the earlier ones before its width is checked.
  renderPreview("Container color: \"#FF0000FF\"\n");
  ASSERT_TRUE(runUntil([&] { return frame().pixelAt(5, 5) == quillon::Color(0xFF0000FF); }));
  EXPECT_EQ(frame().width(), 280);
}

TEST_F(GuestPreviewHarness, AScreenshotShowsThePreviewWithoutTheSelectionBadge) {
  ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  ASSERT_TRUE(showDocument("/tmp/tovik-harness/main.tovik", "Container color: \"#FF00FF00\"\n"));
  ASSERT_TRUE(ask("highlightElement", EncodableMap{{"id", "e0"}}, "bounds"));
  // The badge sits in the top-left corner of the selected element, over the preview.
  const quillon::Color green(0xFF00FF00);
  // The whole preview is green, so any other colour at (3, 4) must come from the overlay. This has
  // to hold before the screenshot is taken, or a green pixel in the picture would prove nothing.
  ASSERT_TRUE(runUntil([&] { return frame().pixelAt(3, 4) != green; })) << "no badge was drawn";
  // Ratio 1.0 keeps one picture pixel for each frame pixel, so (3, 4) names the same spot in both.
  const std::optional<GuestEvent> shot = ask("captureScreenshot", EncodableMap{{"pixelRatio", 1.0}}, "screenshot");
  ASSERT_TRUE(shot);
  const auto* png = shot->data.find("png");
  ASSERT_TRUE(png && png->get<std::string>());
  const std::optional<std::string> bytes = base::decodeBase64(*png->get<std::string>());
  ASSERT_TRUE(bytes);
  const std::optional<quillon::Image> picture = quillon::decodeImage(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixelAt(3, 4), green);
}

}  // namespace guest_preview_harness_test
}  // namespace tovik::preview_engine
