// The guest program's session on a headless host, spoken to through the channels the guest host
// plug-in uses: the studio's resizes lay the guest out at the size of its pane, also when one
// comes while a picture of the preview is being taken.
#include "preview_engine/client/preview_guest_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/method_channel.h"
#include "quillon/views/binding.h"

namespace tovik::preview_engine {
namespace preview_guest_session_test {

using quillon::EncodableMap;

class PreviewGuestSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    pluginEnd = plugin;
    session = std::make_unique<PreviewGuestSession>(
        PreviewGuestSession::Setup{&host, toolkit, &loop, {}, [this](const quillon::Image& frame) {
                                     frameWidths.push_back(frame.width());
                                   }});
    bridge = std::make_unique<quillon::MethodChannel>(pluginEnd, "embedded_quillon_bridge");
    bridge->setMethodCallHandler(
        [this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
          events.push_back(call.method);
          respond(quillon::MethodResult::ok({}));
        });
    resizer = std::make_unique<quillon::MethodChannel>(pluginEnd, "guesthost/resize");
    session->start(std::nullopt);
    loop.runUntilIdle();
  }
  void TearDown() override {
    bridge->setMethodCallHandler(nullptr);
    session.reset();
  }

  void resize(int width, int height, double ratio) {
    resizer->invokeMethod("resize", EncodableMap{{"widthPx", width}, {"heightPx", height}, {"dpr", ratio}});
  }
  quillon::Size shownPhysicalSize() { return host.binding().viewMetrics(host.viewId())->physicalSize; }
  double shownRatio() { return host.binding().viewMetrics(host.viewId())->devicePixelRatio; }

  base::EventLoop loop;
  quillon::HeadlessHost host{{800, 600}, 1.0};
  std::shared_ptr<quillon::BinaryMessenger> pluginEnd;
  std::unique_ptr<PreviewGuestSession> session;
  std::unique_ptr<quillon::MethodChannel> bridge;
  std::unique_ptr<quillon::MethodChannel> resizer;
  std::vector<std::string> events;
  std::vector<int> frameWidths;
};

TEST_F(PreviewGuestSessionTest, AResizeLaysTheGuestOutAtTheNewSizeAndRatio) {
  ASSERT_FALSE(frameWidths.empty()) << "the first view was never drawn";
  resize(520, 1398, 2.0);
  loop.runUntilIdle();
  EXPECT_EQ(shownPhysicalSize(), (quillon::Size{520, 1398}));
  EXPECT_EQ(shownRatio(), 2.0);
  EXPECT_EQ(frameWidths.back(), 520);
}

TEST_F(PreviewGuestSessionTest, AResizeThatComesWhileAPictureIsTakenHolds) {
  // A frame runs the loop: the studio's next message can arrive inside the picture's own frame.
  host.binding().scheduler().scheduleFrameCallback([this](quillon::FrameDuration) { resize(260, 699, 1.0); });
  bridge->invokeMethod("captureScreenshot", EncodableMap{{"requestId", 1}, {"pixelRatio", 2.0}});
  loop.runUntilIdle();
  ASSERT_NE(std::find(events.begin(), events.end(), "screenshot"), events.end());
  EXPECT_EQ(shownPhysicalSize(), (quillon::Size{260, 699})) << "the picture put the old size back";
  EXPECT_EQ(shownRatio(), 1.0);
  EXPECT_EQ(frameWidths.back(), 260);
}

}  // namespace preview_guest_session_test
}  // namespace tovik::preview_engine
