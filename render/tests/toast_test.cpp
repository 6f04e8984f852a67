/*
 * Runs toasts on a headless 300 by 200 host under a hand-driven clock and reads the outcome from
 * the element tree. SetUp mounts an overlay whose page hands its context to the tests; they pass
 * it to show(), draw frames with pumpAt() or advance(), then look at texts, opacity or position. A
 * frame has to be drawn between show() and a look at the tree. The icon lookup is tested by
 * itself, without a host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/overlay.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"
#include "render/components/fonts/icon_font_registry.h"
#include "render/components/toast/toast_icon.h"
#include "render/components/toast/tovik_toast.h"

namespace tovik::render {
namespace {

using std::chrono::milliseconds;

// The loop is built on the clock, so the clock has to stay declared before it.
class ToastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Frames are stamped with the fake clock, started at real time so stamps grow across tests.
    clock.advance(std::chrono::steady_clock::now().time_since_epoch());
    // The builder runs during a pump, so pageContext is null until SetUp has pumped. It lies below
    // the Overlay, and the page holds no text, which leaves texts() with the toast's strings
    // alone.
    auto page = std::make_shared<quillon::OverlayEntry>([this](quillon::Element& context) -> quillon::ViewRef {
      pageContext = &context;
      return quillon::SizedBox::expand();
    });
    host.setRootView(quillon::makeView<quillon::Overlay>(std::vector<quillon::OverlayEntryRef>{page}));
    host.pump();
  }
  // Moves the clock on in frame steps.
  void advance(milliseconds total) {
    // Part steps round up: 80 ms draws 8 frames, 85 ms would draw 9 and move the clock 90 ms.
    for (milliseconds done{0}; done < total; done += milliseconds(10)) {
      clock.advance(milliseconds(10));
      pumpAt();
    }
  }
  // Draws at the clock's present time without moving it, so a toast's first frame can be drawn
  // with no time gone by.
  void pumpAt() {
    host.binding().drawFrame(std::chrono::duration_cast<quillon::FrameDuration>(clock.now().time_since_epoch()));
  }
  std::vector<std::string> texts() {
    std::vector<std::string> found;
    collect(*host.binding().rootElement(host.viewId()), found);
    return found;
  }
  static void collect(quillon::Element& element, std::vector<std::string>& into) {
    if (auto* text = dynamic_cast<const quillon::Text*>(&element.view())) into.push_back(text->data);
    element.visitChildren([&](quillon::Element& child) { collect(child, into); });
  }
  // Gives the last Opacity met depth first, or -1 if there is none. As -1 is also below 1.0, the
  // "less than" checks are paired with a lower bound or with showing().
  double opacity() {
    const quillon::Opacity* found = nullptr;
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& e) {
      if (auto* o = dynamic_cast<const quillon::Opacity*>(&e.view())) found = o;
      e.visitChildren(walk);
    };
    walk(*host.binding().rootElement(host.viewId()));
    return found ? found->opacity : -1;
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::HeadlessHost host{{300, 200}};
  quillon::BuildContext* pageContext = nullptr;
};

TEST_F(ToastTest, ShowsOverTheViewFadesAndGoesAfterItsTime) {
  TovikToast::show(*pageContext, "Copied");
  pumpAt();
  EXPECT_TRUE(TovikToast::showing());
  EXPECT_EQ(texts(), std::vector<std::string>{"Copied"}) << "no icon and no gap without an icon name";
  advance(milliseconds(80));
  EXPECT_GT(opacity(), 0.0);
  EXPECT_LT(opacity(), 1.0);
  advance(milliseconds(1000));
  EXPECT_DOUBLE_EQ(opacity(), 1.0);
  advance(milliseconds(1060));  // 2,140 ms
  EXPECT_DOUBLE_EQ(opacity(), 1.0);
  // 2,240 ms in all, between the last fully opaque check and the end.
  advance(milliseconds(100));  // fading out
  EXPECT_TRUE(TovikToast::showing());
  EXPECT_LT(opacity(), 1.0);
  advance(milliseconds(150));  // past 2,320 ms
  EXPECT_FALSE(TovikToast::showing());
  EXPECT_TRUE(texts().empty());
}

TEST_F(ToastTest, SitsNearTheBottomCentredWithItsIcon) {
  TovikToast::show(*pageContext, "Saved", milliseconds(500), "contentCopy");
  advance(milliseconds(200));
  // Texts come in tree order, so the icon's ligature stands before the message.
  EXPECT_EQ(texts(), (std::vector<std::string>{tovikToastIcon("contentCopy", std::nullopt).text, "Saved"}));
  const quillon::Element* surface = nullptr;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& e) {
    if (dynamic_cast<const quillon::DecoratedBox*>(&e.view())) surface = &e;
    e.visitChildren(walk);
  };
  walk(*host.binding().rootElement(host.viewId()));
  ASSERT_NE(surface, nullptr);
  auto* box = dynamic_cast<quillon::RenderBox*>(surface->findRenderObject());
  const quillon::Offset at = box->localToGlobal({0, 0});
  // The surface's bottom edge is at 168, which is 32 above the end of the 200 high view; its
  // middle is at half of 300.
  EXPECT_DOUBLE_EQ(at.dy + box->size().height, 200.0 - 32.0);
  EXPECT_NEAR(at.dx + box->size().width / 2, 150.0, 0.5);
}

TEST_F(ToastTest, ANewToastReplacesTheCurrentOneAtOnce) {
  TovikToast::show(*pageContext, "first");
  advance(milliseconds(50));
  TovikToast::show(*pageContext, "second");
  pumpAt();
  EXPECT_EQ(texts(), std::vector<std::string>{"second"});
}

// The -50 behaves as 0: at 200 ms the toast is already fading out, and by 350 ms it is gone.
TEST_F(ToastTest, ZeroDurationFadesOutOnceFullyVisibleAndNegativeIsZero) {
  TovikToast::show(*pageContext, "blink", milliseconds(-50));
  advance(milliseconds(200));
  EXPECT_TRUE(TovikToast::showing());
  EXPECT_LT(opacity(), 1.0);
  advance(milliseconds(150));
  EXPECT_FALSE(TovikToast::showing());
}

// The new root has no Overlay above the context, and show() then leaves nothing showing.
TEST_F(ToastTest, NoOverlayNoToast) {
  quillon::BuildContext* bare = nullptr;
  host.setRootView(quillon::makeView<quillon::Builder>([&](quillon::BuildContext& context) {
    bare = &context;
    return quillon::SizedBox::expand();
  }));
  host.pump();
  TovikToast::show(*bare, "lost");
  EXPECT_FALSE(TovikToast::showing());
}

TEST(ToastIcon, LigatureOfTheNameInTheFontsFamily) {
  IconFontRegistry::instance().registerSpec("toastTestIcons", IconFontSpec{"Toast Test Icons", false, "baseline"});
  EXPECT_EQ(tovikToastIcon("arrowBack", std::string("toastTestIcons")), (TovikToastIcon{"arrow_back", "Toast Test Icons"}));
  // An unregistered set name falls back to the default family.
  EXPECT_EQ(tovikToastIcon("check", std::string("noSuchSet")).family, IconFontRegistry::instance().defaultSpec().family);
  EXPECT_FALSE(tovikToastIcon("contentCopy", std::nullopt).text.empty());
}

}  // namespace
}  // namespace tovik::render
