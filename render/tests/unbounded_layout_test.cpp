// Documents whose boxes meet an axis without a bound (a column's height, a row's width, a scroll
// view's length) or a size of zero: every box still gets a finite size and a finite place, so
// nothing after it is laid out, painted or hit at an infinite offset.
#include <cmath>
#include <functional>
#include <string>

#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_view.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace unbounded_layout_test {

class UnboundedLayoutTest : public testing::HeadlessDocumentTest {
 protected:
  // The first box of the shown tree with a size or a place that is not a finite number, by kind.
  std::string firstInfiniteBox() {
    std::string found;
    std::function<void(quillon::RenderObject&, quillon::Offset)> walk = [&](quillon::RenderObject& object,
                                                                           quillon::Offset at) {
      if (!found.empty()) return;
      quillon::Offset here = at;
      if (auto* box = dynamic_cast<quillon::RenderBox*>(&object)) {
        here = at + quillon::RenderBox::childOffset(*box);
        const quillon::Size size = box->size();
        if (!std::isfinite(size.width + size.height + here.dx + here.dy)) {
          found = box->debugName() + " at " + std::to_string(here.dx) + "," + std::to_string(here.dy) + " sized " +
                  std::to_string(size.width) + "x" + std::to_string(size.height);
          return;
        }
      }
      object.visitChildren([&](quillon::RenderObject& child) { walk(child, here); });
    };
    walk(*host->binding().renderView(host->viewId()), {});
    return found;
  }
};

TEST_F(UnboundedLayoutTest, BoxesMeetingAnUnboundedOrZeroSizeStayFinite) {
  const char* kAfter = "  Container height: 10 color: 0xFFFF0000\n";
  for (const std::string& body : {
           // The gallery's column: an overflow box sized by the room it has, which has no end.
           std::string("Column\n  OverflowBox maxWidth: 300\n    Text \"Over\"\n") + kAfter,
           std::string("Row\n  OverflowBox maxHeight: 30\n    Text \"Over\"\n  Container width: 10 color: 0xFFFF0000\n"),
           std::string("SingleChildScrollView\n  Column\n    OverflowBox\n      Text \"Over\"\n    Container height: 10\n"),
           std::string("Column\n  Stack\n    Positioned left: 4 top: 4\n      Text \"Only positioned\"\n") + kAfter,
           std::string("Column\n  SizedBox.expand\n    Text \"Expand\"\n") + kAfter,
           std::string("Column\n  Placeholder\n") + kAfter,
           std::string("Row\n  Divider\n  Container width: 10 color: 0xFFFF0000\n"),
           std::string("Column\n  GridView crossAxisCount: 2\n    Text \"Cell\"\n") + kAfter,
           std::string("Column\n  ListView\n    Text \"Item\"\n") + kAfter,
           std::string("SingleChildScrollView\n  Column\n    Expanded\n      Text \"Grows\"\n    Spacer\n    Container height: 10\n"),
           std::string("SingleChildScrollView scrollDirection: horizontal\n  Row\n    Expanded\n      Text \"Grows\"\n    Container width: 10\n"),
           std::string("SizedBox width: 0 height: 0\n  Column mainAxisAlignment: spaceEvenly\n    Expanded\n      Text \"None\"\n    Spacer\n"),
           std::string("SizedBox width: 0 height: 0\n  Row mainAxisAlignment: spaceAround\n    Expanded flex: 0\n      Text \"None\"\n"),
           std::string("SizedBox width: 0 height: 0\n  Stack\n    Positioned right: 4 bottom: 4\n      Text \"Corner\"\n"),
       }) {
    show(body, {400, 800});
    EXPECT_EQ(firstInfiniteBox(), "") << body;
  }
}

}  // namespace unbounded_layout_test
}  // namespace tovik::render
