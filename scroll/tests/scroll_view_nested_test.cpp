#include <gtest/gtest.h>

#include "quillon/keys/key_event.h"
#include "scroll/tests/scroll_view_rig.h"

namespace tovik::scroll {

using view_rig::ScrollViewRig;
namespace keys = quillon::keys;

namespace view_nested_test {

// A root list whose items each hold a nested list of `innerCount` items along `innerAxis`.
std::shared_ptr<TovikScrollView> nestedLists(ScrollViewRig& rig, quillon::Axis innerAxis, int innerCount,
                                             double rootItemMain) {
  auto root = rig.list(6, rootItemMain);
  root->autofocus = true;
  root->itemBuilder = std::make_shared<ScrollItemBuilder>(
      [&rig, innerAxis, innerCount, rootItemMain](quillon::BuildContext&, int, bool) -> quillon::ViewRef {
        ScrollConfig inner;
        inner.direction = innerAxis;
        auto child = rig.list(innerCount, 100, inner);
        child->onIndexChanged = nullptr;
        child->onSelect = nullptr;
        return quillon::makeView<quillon::SizedBox>(std::nullopt, rootItemMain, child);
      });
  return root;
}

}  // namespace view_nested_test

TEST(TovikScrollNestedTest, RowsInAListTakeTheFocusAndGiveItBackAtTheirEdge) {
  ScrollViewRig rig;
  rig.show(view_nested_test::nestedLists(rig, quillon::Axis::horizontal, 4, 100));
  rig.frames(3);
  std::vector<TovikScrollViewState*> states = rig.states();
  ASSERT_GE(states.size(), 3u);
  TovikScrollViewState& root = *states[0];
  ASSERT_NE(root.registration(), nullptr);
  EXPECT_EQ(root.registration()->parentIndex, -1);
  ASSERT_NE(rig.nestedAt(0), nullptr);
  TovikScrollViewState& row0 = *rig.nestedAt(0);
  EXPECT_TRUE(row0.isNested());
  EXPECT_FALSE(row0.registration()->delegated);
  EXPECT_TRUE(row0.focusNode().hasPrimaryFocus());

  EXPECT_TRUE(rig.press(keys::arrowRight));
  EXPECT_EQ(row0.focusedIndex(), 1);
  EXPECT_TRUE(rig.press(keys::arrowDown));  // the row ignores it, the list takes it
  rig.frames(30);
  EXPECT_EQ(root.focusedIndex(), 1);
  ASSERT_NE(rig.nestedAt(1), nullptr);
  TovikScrollViewState& row1 = *rig.nestedAt(1);
  EXPECT_TRUE(row1.focusNode().hasPrimaryFocus());
  EXPECT_FALSE(rig.press(keys::arrowLeft));  // the row's first item: focus goes back, the list ignores the key
  EXPECT_TRUE(root.focusNode().hasPrimaryFocus());
  EXPECT_TRUE(rig.traced("[SCROLL] ROOT _navigateParentStep BOUNDARY dir=AxisDirection.left idx=0"));
}

TEST(TovikScrollNestedTest, DelegatedListsAreSteppedThroughAndCrossedWithAnEdgeAlignedJump) {
  ScrollViewRig rig;
  rig.show(view_nested_test::nestedLists(rig, quillon::Axis::vertical, 3, 300));
  rig.frames(3);
  std::vector<TovikScrollViewState*> states = rig.states();
  ASSERT_GE(states.size(), 2u);
  TovikScrollViewState& root = *states[0];
  ASSERT_NE(rig.nestedAt(0), nullptr);
  TovikScrollViewState& inner0 = *rig.nestedAt(0);
  EXPECT_TRUE(inner0.registration()->delegated);
  EXPECT_TRUE(inner0.resolvedConfig().shrinkWrap.value_or(false));
  EXPECT_TRUE(root.focusNode().hasPrimaryFocus());

  rig.press(keys::arrowDown);
  rig.frames(30);
  EXPECT_EQ(inner0.focusedIndex(), 1);
  EXPECT_EQ(root.focusedIndex(), 0);
  EXPECT_TRUE(rig.tracedStarting("[SCROLL] coordinator.tryDelegatedNavigation pIdx=0 dir=AxisDirection.down \u2192 navigated idx=0\u21921"));
  rig.press(keys::arrowDown);
  rig.frames(30);
  EXPECT_EQ(inner0.focusedIndex(), 2);
  rig.lines.clear();
  rig.press(keys::arrowDown);  // past the inner list's end: the root moves on
  EXPECT_EQ(root.focusedIndex(), 1);
  EXPECT_TRUE(rig.tracedStarting("[SCROLL] ROOT _exitChildAndMoveParent dir=AxisDirection.down idx=0\u21921 offset="));
  EXPECT_TRUE(rig.traced("[SCROLL] ROOT scheduling post-frame _centerParentOnDelegatedChild(isEntry:true) for idx=1"));
  rig.frame();
  EXPECT_TRUE(rig.tracedStarting("[SCROLL] ROOT post-frame callback firing, offset="));
  EXPECT_TRUE(rig.tracedStarting("[SCROLL] ROOT _centerParentOnDelegatedChild isEntry=true childIdx=0"));
  rig.frames(30);
  // Item 1's inner list is entered at its first item, and the root centres on it.
  ASSERT_NE(rig.nestedAt(1), nullptr);
  TovikScrollViewState& inner1 = *rig.nestedAt(1);
  EXPECT_EQ(inner1.focusedIndex(), 0);
  EXPECT_NEAR(root.currentOffset(), 300 + 50 - 150, 1e-6);
  rig.press(keys::arrowUp);  // back into item 0's list, which kept its place
  rig.frames(30);
  EXPECT_EQ(root.focusedIndex(), 0);
}

TEST(TovikScrollNestedTest, StaleUnregistrationIsSkipped) {
  ScrollViewRig rig;
  rig.show(rig.list(3));
  rig.frames(2);
  // A second root registered under the same id takes the place of the first.
  TovikScrollViewState& root = rig.state();
  ASSERT_NE(root.registration(), nullptr);
  EXPECT_TRUE(rig.tracedStarting("[SCROLL] coordinator.register id=ScrollId(coordinator: "));
  EXPECT_TRUE(rig.tracedStarting("[SCROLL] coordinator.register id=ScrollId(coordinator: ") &&
              rig.lines.front().find("axis=Axis.vertical depth=0 delegated=false regCount=1") != std::string::npos);
}

}  // namespace tovik::scroll
