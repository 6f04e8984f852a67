#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "quillon/scrolling/scroll_position.h"
#include "quillon/scrolling/scrollable.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace logic_pointer_viewport_test {

using language::TovikValue;

class PointerViewportTest : public testing::HeadlessDocumentTest {
 protected:
  void pump() { clock.advance(std::chrono::milliseconds(20)); }
  void hover(quillon::Offset at) {
    host->sendPointer(quillon::PointerChange::hover, at, 0);
    pump();
  }
  double number(const std::string& name) { return valueOf(name).asDouble(); }
};

TEST_F(PointerViewportTest, PointerDataIsTheOffsetFromTheCentre) {
  show("Column @x: 1 @y: 1 @h: false\n"
       "  PointerData x: $x y: $y\n    Hovered hovered: $h\n      SizedBox width: 200 height: 100\n",
       {400, 300});
  hover({0, 0});
  EXPECT_DOUBLE_EQ(number("x"), -100.0);
  EXPECT_DOUBLE_EQ(number("y"), -50.0);
  EXPECT_TRUE(valueOf("h") == TovikValue(true));
  hover({350, 250});
  EXPECT_DOUBLE_EQ(number("x"), 0.0);
  EXPECT_DOUBLE_EQ(number("y"), 0.0);
  EXPECT_TRUE(valueOf("h") == TovikValue(false));
}

TEST_F(PointerViewportTest, ViewportDataOrientationAndFormFactor) {
  struct Case {
    quillon::Size size;
    std::string orientation, formFactor;
  };
  const std::vector<Case> cases = {{{1280, 720}, "landscape", "desktop"},
                                   {{800, 700}, "landscape", "tablet"},
                                   {{599, 1000}, "portrait", "phone"}};
  for (const Case& c : cases) {
    show("Column @w: 0 @o: \"\" @f: \"\" @t: false @s: 0\n"
         "  ViewportData width: $w orientation: $o formFactor: $f touch: $t textScale: $s height: 3\n",
         c.size);
    EXPECT_DOUBLE_EQ(number("w"), c.size.width);
    EXPECT_TRUE(valueOf("o") == TovikValue(c.orientation)) << c.size.width;
    EXPECT_TRUE(valueOf("f") == TovikValue(c.formFactor)) << c.size.width;
    EXPECT_TRUE(valueOf("t") == TovikValue(false));
    EXPECT_DOUBLE_EQ(number("s"), 1.0);
  }
}

TEST_F(PointerViewportTest, ScrollDataFollowsTheEnclosingScrollView) {
  show("Column @p: -1 @off: -1 @v: false @a: -1\n"
       "  SizedBox height: 100 width: 100\n"
       "    SingleChildScrollView\n"
       "      Column\n"
       "        ScrollData progress: $p offset: $off\n"
       "          SizedBox height: 300 width: 100\n"
       "        InView visible: $v amount: $a\n"
       "          SizedBox height: 50 width: 100\n",
       {200, 200});
  pump();
  EXPECT_DOUBLE_EQ(number("p"), 0.0);
  EXPECT_DOUBLE_EQ(number("a"), 0.0);
  EXPECT_TRUE(valueOf("v") == TovikValue(false));
  auto* scrollable = quillon::testing::elementsOf<quillon::Scrollable>(rootElement()).at(0);
  auto& state = static_cast<quillon::ScrollableState&>(*scrollable->stateOrNull());
  state.position()->jumpTo(state.position()->maxScrollExtent());
  pump();
  EXPECT_DOUBLE_EQ(number("p"), 1.0);
  EXPECT_DOUBLE_EQ(number("off"), 250.0);
  EXPECT_TRUE(valueOf("v") == TovikValue(true));
  EXPECT_DOUBLE_EQ(number("a"), 1.0);
}

}  // namespace logic_pointer_viewport_test
}  // namespace tovik::render
