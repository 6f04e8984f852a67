/*
 * Turns short TovikScroll documents into live views and checks what the builder made of them. The
 * tests show a document, then read the view's config and item count, or run frames and look at
 * measured sizes, callback values and pixels. Config tests need no extra frames, while those on
 * layout, focus and keys step the clock first. Each show() puts up a new document, so the view and
 * its state are looked up again afterwards.
 */
#include <gtest/gtest.h>

#include "quillon/keys/key_event.h"
#include "render/builders/widgets/scrolling/tovik_scroll_builder.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/picture_compare.h"
#include "scroll/view/tovik_scroll_view.h"
#include "scroll/view/tovik_scroll_view_state.h"

namespace tovik::render {
namespace {

// Finds the scroll view and its state in the tree now shown, and steps time for the tests that
// need layout or key handling.
class TovikScrollElementTest : public testing::HeadlessDocumentTest {
 protected:
  // EXPECT_FALSE only records a failure and goes on, so at(0) is what stops an empty result, by
  // throwing. Call this again after another show() rather than keeping the reference.
  const scroll::TovikScrollView& scrollView() {
    auto found = views<scroll::TovikScrollView>();
    EXPECT_FALSE(found.empty());
    return *found.at(0);
  }
  // Elements without a state, or with one of another type, are passed over by the cast; if none
  // fits, the throw ends the test instead of returning a bad reference.
  scroll::TovikScrollViewState& scrollState() {
    for (quillon::Element* e : quillon::testing::elementsOf<scroll::TovikScrollView>(rootElement()))
      if (auto* s = dynamic_cast<scroll::TovikScrollViewState*>(e->stateOrNull())) return *s;
    throw std::logic_error("no scroll view");
  }
  // Time moves before each pump, so every frame sees 16 ms more than the last: frames(2) covers 32
  // ms and frames(40) covers 640 ms.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      host->pump();
    }
  }
};

TEST_F(TovikScrollElementTest, WithoutConfigTheViewHasEveryDefault) {
  show("TovikScroll\n  Text \"a\"\n  Text \"b\"\n", {200, 200});
  const scroll::TovikScrollView& v = scrollView();
  // Compares the whole config with a default one, so a default that differs in a single compared
  // field fails here. The count of 2 comes from the two Text children, as no itemCount is given.
  EXPECT_EQ(*v.config, scroll::ScrollConfig{});
  EXPECT_FALSE(v.config->shrinkWrap);
  EXPECT_FALSE(v.config->cacheExtent);
  EXPECT_EQ(v.itemCount, 2);
  EXPECT_EQ(v.config->wheelScrollMode, scroll::WheelScrollMode::pixel);
}

// Mixes good values with three that need a fallback: a fixedCount of 0, a spring without numbers,
// and a string where clampEdges wants a boolean.
TEST_F(TovikScrollElementTest, ConfigKeysAndTheirFallbacks) {
  show("TovikScroll\n"
       "  #config spacing: 4 direction: horizontal textDirection: rtl clipBehavior: none keyDebounce: 150 "
       "defaultBehavior: ensureVisible scrollWheelSensitivity: 2 enableDragScroll: false keepAliveEnabled: true "
       "cacheExtent: 50 shrinkWrap: false itemMouseCursor: text clampEdges: \"no\"\n"
       "    #gridDelegate fixedCount 0\n"
       "    #animationConfig spring\n"
       "    #estimatedItemSize width: 40 height: 30\n"
       "    #padding all 8\n"
       "  Text \"a\"\n",
       {200, 200});
  const scroll::ScrollConfig& c = *scrollView().config;
  EXPECT_EQ(c.direction, quillon::Axis::horizontal);
  EXPECT_EQ(c.spacing, 4);
  EXPECT_EQ(c.textDirection, quillon::TextDirection::rtl);
  EXPECT_EQ(c.clipBehavior, quillon::Clip::none);
  EXPECT_EQ(c.keyDebounce.count(), 150);
  EXPECT_EQ(c.defaultBehavior, scroll::TovikScrollBehavior::ensureVisible);
  EXPECT_EQ(c.scrollWheelSensitivity, 2);
  EXPECT_FALSE(c.enableDragScroll);
  EXPECT_TRUE(c.keepAliveEnabled);
  EXPECT_EQ(c.cacheExtent, 50.0);
  EXPECT_EQ(c.shrinkWrap, false);
  EXPECT_EQ(c.itemMouseCursor, quillon::SystemMouseCursor::text);
  EXPECT_TRUE(c.clampEdges);  // a value of the wrong kind gives the default
  // A count of 0 is raised to 1, so the grid keeps at least one column. std::get throws if the
  // variant holds another delegate, so this line checks the kind as well.
  EXPECT_EQ(std::get<scroll::FixedCountDelegate>(c.gridDelegate).crossAxisCount, 1);
  EXPECT_EQ(std::get<scroll::SpringAnimationConfig>(c.animationConfig), scroll::SpringAnimationConfig{});
  EXPECT_EQ(c.estimatedItemSize, (quillon::Size{40, 30}));
  EXPECT_EQ(c.padding, quillon::EdgeInsets::all(8));
}

TEST_F(TovikScrollElementTest, AnimationAndGridForms) {
  // The object text is placed four spaces deep under #config, so a nested object such as
  // #tolerance needs six spaces to become its child.
  struct Case {
    std::string object;
    scroll::AnimationConfig expected;
  };
  // The config holds the curve's address, so the expected value must point at the very object
  // curveFor returns. The first case expects linear because "bounce" falls back to it; "elastic"
  // is no known kind and gives the default curved config. In the spring case only stiffness is
  // written, and the empty #tolerance yields 0.001 three times.
  const auto& linear = quillon::curveFor(quillon::CurveKind::linear);
  const std::vector<Case> cases = {
      {"#animationConfig curved curve: bounce", scroll::CurvedAnimationConfig{&linear, scroll::Milliseconds(300)}},
      {"#animationConfig elastic", scroll::CurvedAnimationConfig{}},
      {"#animationConfig spring stiffness: 300\n      #tolerance",
       scroll::SpringAnimationConfig{300, 25, 1, {0.001, 0.001, 0.001}}},
  };
  for (const Case& c : cases) {
    show("TovikScroll\n  #config\n    " + c.object + "\n  Text \"a\"\n", {200, 200});
    EXPECT_EQ(scrollView().config->animationConfig, c.expected) << c.object;
  }
  show("TovikScroll\n  #config\n    #gridDelegate maxExtent 240\n  Text \"a\"\n", {200, 200});
  EXPECT_EQ(std::get<scroll::MaxExtentDelegate>(scrollView().config->gridDelegate).maxCrossAxisExtent, 240);
  show("TovikScroll\n  #config\n    #gridDelegate fixedCount 3\n  Text \"a\"\n", {200, 200});
  EXPECT_EQ(std::get<scroll::FixedCountDelegate>(scrollView().config->gridDelegate).crossAxisCount, 3);
  // Without a number the extent becomes the largest double, which puts no practical limit on a
  // cell's width.
  show("TovikScroll\n  #config\n    #gridDelegate maxExtent\n  Text \"a\"\n", {200, 200});
  EXPECT_EQ(std::get<scroll::MaxExtentDelegate>(scrollView().config->gridDelegate).maxCrossAxisExtent,
            std::numeric_limits<double>::max());
}

// The written itemCount of 5 wins over the three children, which fill indices 0 to 2.
TEST_F(TovikScrollElementTest, ChildrenModeCountsOnlyPlainChildren) {
  show("TovikScroll itemCount: 5\n"
       "  SizedBox height: 20\n    Text \"a\"\n"
       "  SizedBox height: 20 id: separatorBuilder\n    Text \"b\"\n"
       "  SizedBox height: 20\n    Text \"c\"\n",
       {200, 200});
  const scroll::TovikScrollView& v = scrollView();
  EXPECT_EQ(v.itemCount, 5);
  EXPECT_FALSE(v.separatorBuilder);  // a plain child with a slot id is an item
  frames(2);
  // Measured sizes are read from the render object, hence the frames before this. Index 2 is the
  // third child at 20 high; 3 and 4 have no child and take no room.
  const scroll::RenderTovikScroll* box = scrollState().renderBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->measuredMain(2), 20.0);
  EXPECT_EQ(box->measuredMain(3), 0.0);
  EXPECT_EQ(box->measuredMain(4), 0.0);
}

// A template cannot tell how many items to make, so without itemCount no scroll view is built, and
// the same goes for a document with neither children nor template. With a count of 4 the view
// appears, and only the slots that have a template get a builder: selector yes, underlay no.
TEST_F(TovikScrollElementTest, TemplateModeNeedsACount) {
  show("TovikScroll\n  @Item id: itemBuilder\n    Text \"{index}\"\n", {200, 200});
  EXPECT_TRUE(views<scroll::TovikScrollView>().empty());
  EXPECT_TRUE(views<TovikScrollWidget>().empty());
  show("TovikScroll\n", {200, 200});
  EXPECT_TRUE(views<scroll::TovikScrollView>().empty());
  show("TovikScroll itemCount: 4\n  @Item id: itemBuilder\n    Text \"{index}\"\n"
       "  @Sel id: selectorBuilder\n    ColoredBox color: \"#FF00FF00\"\n",
       {200, 200});
  ASSERT_EQ(views<TovikScrollWidget>().size(), 1u);
  EXPECT_EQ(scrollView().itemCount, 4);
  EXPECT_TRUE(scrollView().selectorBuilder);
  EXPECT_FALSE(scrollView().underlayBuilder);
}

// The values start at -1, so a 1 or 2 can only come from a callback that ran.
TEST_F(TovikScrollElementTest, CallbacksGetNamedArguments) {
  show("Column @picked: -1 @current: -1 @focused: true\n"
       "  SizedBox height: 200\n"
       "    TovikScroll itemCount: 6 initialIndex: 1 onSelect: (index){ picked = index } "
       "onIndexChanged: (index, isFocused){ current = index }\n"
       "      @Item id: itemBuilder\n        SizedBox height: 50\n          Text \"{index}\"\n",
       {200, 200});
  frames(2);
  // The initial index is reported through onIndexChanged too, before any key is sent.
  EXPECT_EQ(valueOf("current").asInt(), 1);
  // Keys go to the focused node, so focus is requested and given a frame before the arrow is sent.
  // The arrow then moves the index from 1 to 2, and enter selects that same 2.
  scrollState().focusNode().requestFocus();
  frames(1);
  host->sendKey(quillon::KeyEventKind::down, quillon::keys::arrowDown);
  host->sendKey(quillon::KeyEventKind::up, quillon::keys::arrowDown);
  frames(2);
  EXPECT_EQ(valueOf("current").asInt(), 2);
  host->pressKey(quillon::keys::enter);
  EXPECT_EQ(valueOf("picked").asInt(), 2);
}

TEST_F(TovikScrollElementTest, TheFocusedItemTemplateReadsIsFocused) {
  show("Column @current: -1 @focused: false\n"
       "  SizedBox width: 100 height: 160\n"
       "    TovikScroll itemCount: 4 initialIndex: 1 autofocus: true "
       "onIndexChanged: (index, isFocused){ current = index; focused = isFocused }\n"
       "      @Item id: itemBuilder\n"
       "        SizedBox height: 40\n"
       "          ColoredBox color: {isFocused ? \"#FFFF0000\" : \"#FF0000FF\"}\n",
       {100, 160});
  frames(3);
  const quillon::Color red(0xffff0000), blue(0xff0000ff);
  // Four items of 40 fill the 160 high view exactly, so the samples at y 20, 60, 100 and 140 fall
  // in the middle of items 0 to 3. This holds only while the list is not scrolled.
  auto itemColours = [&] {
    const quillon::Image picture = host->frame();
    std::vector<quillon::Color> colours;
    for (int i = 0; i < 4; ++i) colours.push_back(picture.pixelAt(50, 40 * i + 20));
    return colours;
  };
  EXPECT_EQ(itemColours(), (std::vector<quillon::Color>{blue, red, blue, blue}));
  host->sendKey(quillon::KeyEventKind::down, quillon::keys::arrowDown);
  host->sendKey(quillon::KeyEventKind::up, quillon::keys::arrowDown);
  frames(3);
  EXPECT_EQ(itemColours(), (std::vector<quillon::Color>{blue, blue, red, blue}));
  EXPECT_EQ(valueOf("current").asInt(), 2);
  EXPECT_TRUE(valueOf("focused").asBool());
  scrollState().focusNode().unfocus();
  frames(3);
  // Losing focus turns item 2 blue as well: isFocused needs the list to have focus, not just the
  // index to match.
  EXPECT_EQ(itemColours(), (std::vector<quillon::Color>{blue, blue, blue, blue}));
}

// Puts three modes side by side, each 100 wide: a template list with selector and underlay, a list
// of plain children with a separator template, and a three column grid. The first list must
// scroll, since 12 items of 36 come to 432 in a height of 160. In the grid, index 4 is the centre
// cell, and the odd and even colours form a checkerboard.
TEST_F(TovikScrollElementTest, ListsAndAGridMatchTheReviewedPicture) {
  show("Row\n"
       "  SizedBox width: 100 height: 160\n"
       "    TovikScroll itemCount: 12 initialIndex: 3 autofocus: true\n"
       "      #config spacing: 4\n"
       "        #estimatedItemSize width: 40 height: 36\n"
       "        #padding all 4\n"
       "      @Item id: itemBuilder\n"
       "        SizedBox height: 36\n"
       "          ColoredBox color: \"#FF90CAF9\"\n"
       "      @Sel id: selectorBuilder\n"
       "        DecoratedBox\n"
       "          #decoration\n"
       "            #border color:#FFD32F2F width:3\n"
       "      @Under id: underlayBuilder\n"
       "        Padding\n"
       "          #padding all 6\n"
       "          ColoredBox color: \"#FF1565C0\"\n"
       "  SizedBox width: 100 height: 160\n"
       "    TovikScroll initialIndex: 1\n"
       "      #config spacing: 2\n"
       "      SizedBox height: 40\n        ColoredBox color: \"#FFA5D6A7\"\n"
       "      SizedBox height: 60\n        ColoredBox color: \"#FF66BB6A\"\n"
       "      SizedBox height: 40\n        ColoredBox color: \"#FF2E7D32\"\n"
       "      @Sep id: separatorBuilder\n        SizedBox height: 2\n          ColoredBox color: \"#FF000000\"\n"
       "  SizedBox width: 100 height: 160\n"
       "    TovikScroll itemCount: 9 initialIndex: 4\n"
       "      #config spacing: 4\n"
       "        #gridDelegate fixedCount 3\n"
       "        #padding all 2\n"
       "      @Item id: itemBuilder\n"
       "        SizedBox height: 30\n"
       "          Padding\n"
       "            #padding all 4\n"
       "            ColoredBox color: {index % 2 == 0 ? \"#FFFFB74D\" : \"#FFE65100\"}\n"
       "      @Sel id: selectorBuilder\n"
       "        DecoratedBox\n"
       "          #decoration\n"
       "            #border color:#FF6A1B9A width:3\n",
       {300, 160});
  // Lets 640 ms pass so that movement towards the initial index can end before the picture is
  // taken.
  frames(40);
  EXPECT_TRUE(testing::matchesReviewedPicture(host->frame(), "scroll/tovik_scroll_modes.png"));
}

}  // namespace
}  // namespace tovik::render
