/*
 * Renders small view trees in a HeadlessHost and checks the focus tree that results. Focus and
 * FocusScope views attach nodes where they sit in the view tree, and layout gives the nodes the
 * rectangles that reading order relies on. Tests own FocusNode objects and lend them to views by
 * pointer, so a node can be watched across renders. A key climbs from the focused node; on its way
 * Shortcuts may turn it into an intent, which goes to the nearest Actions above the focused place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/embedding/headless_host.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/widgets/focus/actions.h"
#include "quillon/widgets/focus/focus.h"
#include "quillon/widgets/focus/focus_traversal_group.h"
#include "quillon/widgets/focus/focus_traversal_order.h"
#include "quillon/widgets/focus/intents.h"
#include "quillon/widgets/focus/shortcuts.h"
#include "test_printers.h"

namespace quillon {
namespace {

// Lends the caller's node to a Focus view, which gets a plain pointer, so the caller keeps
// ownership. Without a child it wraps a 20 by 20 box, and that box sets the size of the node's
// rect. The offsets are relative to the enclosing Stack.
ViewRef focusAt(FocusNode& node, double left, double top, ViewRef child = nullptr) {
  auto focus = std::make_shared<Focus>(child ? child : makeView<SizedBox>(20.0, 20.0));
  focus->focusNode = &node;
  StackParentData p;
  p.left = left;
  p.top = top;
  return makeView<Positioned>(p, focus);
}

TEST(FocusViews, NodesJoinTheTreeWhereTheirViewsAreAndTraverseInReadingOrder) {
  HeadlessHost host({200, 200});
  FocusNode a("a"), b("b"), c("c"), outside("outside");
  auto scope = std::make_shared<FocusScope>(
      makeView<Stack>(ViewList{// In the tree c comes first, but on the screen it is on the second row.
                               focusAt(c, 10, 100), focusAt(b, 120, 10), focusAt(a, 10, 12)}));
  scope->debugLabel = "form";
  host.render(makeView<Column>(ViewList{makeView<SizedBox>(200.0, 150.0, scope), makeView<Focus>(nullptr)}));
  FocusScopeNode& root = host.binding().focusManager().rootScope();
  // This node has no view, so it is attached by hand; it gives the focus somewhere to go beyond
  // the form.
  host.binding().focusManager().rootScope().attach(outside);

  // Parents are set by the render, and the assert ends the test before the dereferences below if
  // that failed.
  ASSERT_NE(a.parent(), nullptr);
  EXPECT_TRUE(a.parent()->isScope());
  EXPECT_EQ(a.parent()->parent(), &root);
  // The rectangle comes from layout: offset 10, 12 and the default 20 by 20 box.
  EXPECT_EQ(a.rect, Rect::fromLTWH(10, 12, 20, 20));

  a.requestFocus();
  std::vector<std::string> visited;
  // b's top is 10 and a's is 12, yet they share a row, where a's smaller left puts it first. c at
  // 100 follows, and the third step wraps to a.
  for (int i = 0; i < 3; ++i) {
    host.binding().focusManager().primaryFocus()->nextFocus();
    visited.push_back(host.binding().focusManager().primaryFocus()->debugLabel);
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"b", "c", "a"}));

  // The scope remembers its last focused node when focus comes back to it.
  b.requestFocus();
  outside.requestFocus();
  a.parent()->requestFocus();
  EXPECT_TRUE(b.hasPrimaryFocus());

  // A node leaves the tree with its view.
  host.render(makeView<SizedBox>(10.0, 10.0));
  EXPECT_EQ(a.parent(), nullptr);
  // b had the focus when its view went, so leaving the tree has to take the focus away too.
  EXPECT_FALSE(b.hasFocus());
}

TEST(FocusViews, TraversalOrdersPutOrderedNodesFirst) {
  HeadlessHost host({200, 200});
  FocusNode a("a"), b("b"), c("c");
  // FocusTraversalOrder passes its number to the focus node under it. The plain node gets none and
  // goes last, although it is first in the tree.
  auto ordered = [](FocusNode& node, double order) {
    auto focus = std::make_shared<Focus>(makeView<SizedBox>(10.0, 10.0));
    focus->focusNode = &node;
    return makeView<FocusTraversalOrder>(order, focus);
  };
  auto plain = std::make_shared<Focus>(makeView<SizedBox>(10.0, 10.0));
  plain->focusNode = &c;
  auto scope = std::make_shared<FocusScope>(makeView<Column>(ViewList{plain, ordered(a, 2), ordered(b, 1)}));
  scope->policy = TraversalPolicy::ordered;
  host.render(scope);
  // The cast below is valid only for a scope node, so isScope is asserted first.
  ASSERT_TRUE(a.parent() && a.parent()->isScope());
  std::vector<std::string> order;
  for (FocusNode* n : static_cast<FocusScopeNode*>(a.parent())->traversalOrder())
    order.push_back(n->debugLabel);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(FocusViews, AutofocusAndFocusChangesAndKeyHandlers) {
  HeadlessHost host({200, 200});
  std::vector<std::string> log;
  auto first = std::make_shared<Focus>(makeView<SizedBox>(10.0, 10.0));
  first->debugLabel = "first";
  first->autofocus = true;
  first->onFocusChange = [&](bool focused) { log.push_back(focused ? "first on" : "first off"); };
  first->onKeyEvent = [&](FocusNode&, const KeyEvent& e) {
    // Releases are passed over so that a press is logged once.
    if (e.kind != KeyEventKind::down) return KeyEventResult::ignored;
    log.push_back("first key " + e.logicalKey.keyLabel);
    return e.logicalKey == keys::escape ? KeyEventResult::handled : KeyEventResult::ignored;
  };
  auto outer = std::make_shared<Focus>(first);
  // This node cannot take the focus itself, yet it still gets the keys its child ignores and does
  // not stop the child from being focused.
  outer->canRequestFocus = false;
  outer->onKeyEvent = [&](FocusNode&, const KeyEvent& e) {
    if (e.kind == KeyEventKind::down) log.push_back("outer key " + e.logicalKey.keyLabel);
    return KeyEventResult::handled;
  };
  host.render(outer);  // autofocus asks once the first frame is done
  ASSERT_NE(host.binding().focusManager().primaryFocus(), nullptr);
  EXPECT_EQ(host.binding().focusManager().primaryFocus()->debugLabel, "first");

  // Escape is handled by the first node and stops there; Tab is ignored by it, so the outer node
  // logs it as well.
  host.pressKey(keys::escape);
  host.pressKey(keys::tab);
  host.binding().focusManager().primaryFocus()->unfocus();
  EXPECT_EQ(log, (std::vector<std::string>{"first on", "first key Escape", "first key Tab", "outer key Tab",
                                           "first off"}));
}

// A surface drawn over the page in place of a dialog: a scope that autofocuses.
ViewRef pageWithSurface(FocusNode& field, bool surface) {
  // The field is the first child with or without the surface, so switching between the two adds or
  // removes only the last child.
  ViewList children{focusAt(field, 10, 10)};
  if (surface) {
    auto inner = std::make_shared<Focus>(makeView<SizedBox>(10.0, 10.0));
    inner->debugLabel = "surface field";
    inner->autofocus = true;
    auto scope = std::make_shared<FocusScope>(inner);
    // The two flags do different work: the inner one picks the node inside the surface, and this
    // one moves the keyboard out of a page that already has a focused child.
    scope->autofocus = true;
    scope->debugLabel = "surface";
    StackParentData p;
    p.left = 50;
    p.top = 50;
    children.push_back(makeView<Positioned>(p, scope));
  }
  return makeView<Stack>(std::move(children));
}

TEST(FocusViews, AnAutofocusingScopeTakesTheKeyboardFromWhereItIsAndGivesItBackWhenItGoes) {
  HeadlessHost host({200, 200});
  FocusNode field("page field");
  host.render(pageWithSurface(field, false));
  field.requestFocus();
  host.render(pageWithSurface(field, true));
  host.pump();
  FocusManager& manager = host.binding().focusManager();
  ASSERT_NE(manager.primaryFocus(), nullptr);
  // The page's scope had a focused child, which a plain autofocus leaves alone.
  EXPECT_EQ(manager.primaryFocus()->debugLabel, "surface field");
  // Nothing here requests the focus for the field: removing the surface returns it to the node
  // that had it before.
  host.render(pageWithSurface(field, false));
  host.pump();
  EXPECT_EQ(manager.primaryFocus(), &field);

  // Gone after the keyboard went elsewhere, it leaves the keyboard there.
  FocusNode other("other");
  manager.rootScope().attach(other);
  host.render(pageWithSurface(field, true));
  host.pump();
  // The focus has left the surface before the surface is removed, so there is nothing to give
  // back, and the field must not regain it.
  other.requestFocus();
  host.render(pageWithSurface(field, false));
  host.pump();
  EXPECT_EQ(manager.primaryFocus(), &other);
}

// Empty because the type itself is the key: Actions maps find their entry through
// typeid(SaveIntent), so binding and action must name this same type.
struct SaveIntent {};

TEST(FocusViews, ShortcutsInvokeTheNearestActionsOfTheFocusedPlaceOnly) {
  HeadlessHost host({200, 200});
  int innerSaves = 0, outerSaves = 0, activations = 0;
  bool innerEnabled = true;
  FocusNode inInner("in inner"), inOuter("in outer");
  Action inner = callbackAction([&](const Intent&) { ++innerSaves; });
  // The flag is captured by reference and read when an intent arrives, so flipping it later takes
  // effect without another render.
  inner.isEnabled = [&](const Intent&) { return innerEnabled; };
  ShortcutMap map;
  map.bind(SingleActivator{keys::letter('s'), true}, [] { return Intent(SaveIntent{}); });
  map.bind(SingleActivator{keys::enter}, [] { return Intent(ActivateIntent{}); });
  auto innerFocus = std::make_shared<Focus>(makeView<SizedBox>(10.0, 10.0));
  innerFocus->focusNode = &inInner;
  auto outerFocus = std::make_shared<Focus>(makeView<SizedBox>(10.0, 10.0));
  outerFocus->focusNode = &inOuter;
  int keysAbove = 0;
  // From the top: this node, Shortcuts, the outer Actions, then a Column holding the inner Actions
  // around one focus and, beside them, the other focus. A key passes Shortcuts before it reaches
  // this node, which therefore counts only the presses that Shortcuts left unhandled.
  auto above = std::make_shared<Focus>(makeView<Shortcuts>(
      map,
      makeView<Actions>(
          std::map<std::type_index, Action>{
              {typeid(SaveIntent), callbackAction([&](const Intent&) { ++outerSaves; })},
              {typeid(ActivateIntent), callbackAction([&](const Intent&) { ++activations; })}},
          makeView<Column>(ViewList{
              makeView<Actions>(std::map<std::type_index, Action>{{typeid(SaveIntent), inner}}, innerFocus),
              outerFocus}))));
  above->onKeyEvent = [&](FocusNode&, const KeyEvent& e) {
    if (e.kind == KeyEventKind::down) ++keysAbove;
    return KeyEventResult::ignored;
  };
  host.render(above);

  // Control is released at the end; left down, it would spoil the plain Enter below and turn the
  // final S into control+S.
  auto ctrlS = [&] {
    host.sendKey(KeyEventKind::down, keys::controlLeft);
    host.pressKey(keys::letter('s'));
    host.sendKey(KeyEventKind::up, keys::controlLeft);
  };
  inInner.requestFocus();
  ctrlS();
  EXPECT_EQ(innerSaves, 1);
  EXPECT_EQ(outerSaves, 0);
  host.pressKey(keys::enter);  // no inner action for this kind: the outer one takes it
  EXPECT_EQ(activations, 1);

  // A disabled nearest action does not hand the intent to the outer one; the key goes on up.
  innerEnabled = false;
  // The count is taken here because the control press of the first ctrlS has already climbed to
  // the top node.
  const int before = keysAbove;
  ctrlS();
  EXPECT_EQ(innerSaves, 1);
  EXPECT_EQ(outerSaves, 0);
  EXPECT_EQ(keysAbove, before + 2);  // the control key and the unhandled S

  // This node sits beside the inner Actions, not below them, so its nearest action for SaveIntent
  // is the outer one, and the inner action being disabled has no effect.
  inOuter.requestFocus();
  ctrlS();
  EXPECT_EQ(outerSaves, 1);
  // S without control matches no binding.
  host.pressKey(keys::letter('s'));
  EXPECT_EQ(outerSaves, 1);
}

// Raises an intent from its own place in the tree when built.
class Raiser : public StatelessView {
 public:
  explicit Raiser(bool* found) : found_(found) {}
  ViewRef build(BuildContext& context) const override {
    // The lookup starts from this view's own context and climbs, so it needs neither focus nor a
    // key. Whether an action was found goes out through the pointer on each build, since build
    // itself returns only a view.
    Actions::maybeInvoke(context, Intent(SaveIntent{}), found_);
    return makeView<SizedBox>(1.0, 1.0);
  }

 private:
  // Not owned: it must stay valid for as long as this view can be built, because build writes
  // through it.
  bool* found_;
};

TEST(FocusViews, IntentsRaisedFromAPlaceReachTheActionsAboveIt) {
  HeadlessHost host({100, 100});
  int saves = 0;
  bool found = false;
  host.render(
      makeView<Actions>(std::map<std::type_index, Action>{{typeid(SaveIntent),
                                                           callbackAction([&](const Intent&) { ++saves; })}},
                        makeView<Raiser>(&found)));
  EXPECT_TRUE(found);
  EXPECT_EQ(saves, 1);
  // found is still true from the first render; with no Actions above, the call has to set it back
  // to false.
  host.render(makeView<Raiser>(&found));
  EXPECT_FALSE(found);
  EXPECT_EQ(saves, 1);
}

TEST(FocusViews, CallbackShortcutsRunTheFirstMatchingBindingOnly) {
  HeadlessHost host({100, 100});
  std::vector<std::string> ran;
  FocusNode node("n");
  auto focus = std::make_shared<Focus>(makeView<SizedBox>(10.0, 10.0));
  focus->focusNode = &node;
  // The list is searched in order and modifiers must match exactly. Control+K hits the first entry
  // and stops, so the second never runs; control+shift+K passes over the first two, which ask for
  // control alone, and hits the third.
  CallbackShortcuts::Bindings bindings = {
      {SingleActivator{keys::letter('k'), true}, [&] { ran.push_back("first"); }},
      {SingleActivator{keys::letter('k'), true}, [&] { ran.push_back("second"); }},
      {SingleActivator{keys::letter('k'), true, true}, [&] { ran.push_back("shifted"); }},
  };
  host.render(makeView<CallbackShortcuts>(bindings, focus));
  node.requestFocus();
  host.sendKey(KeyEventKind::down, keys::controlLeft);
  host.pressKey(keys::letter('k'));
  // Control is still held from the first press, so the next K arrives with both modifiers.
  host.sendKey(KeyEventKind::down, keys::shiftLeft);
  host.pressKey(keys::letter('k'));
  host.sendKey(KeyEventKind::up, keys::shiftLeft);
  host.sendKey(KeyEventKind::up, keys::controlLeft);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "shifted"}));
}

TEST(FocusViews, TraversalGroupsAreVisitedTogetherInTheirOwnOrder) {
  HeadlessHost host({200, 200});
  FocusNode a("a"), b("b"), g1("g1"), g2("g2");
  // The group sits at 100, 10 in the scope, which puts g1 at 100, 10 and g2 at 100, 100, while a
  // is at 10, 10 and b at 10, 50. The scope's own policy is left at its default; only the group's
  // settings vary between renders.
  auto build = [&](TraversalPolicy groupPolicy, bool traversable) {
    // In the tree g2 comes before g1; on the screen g1 is on the top row, level with a.
    auto group = std::make_shared<FocusTraversalGroup>(makeView<SizedBox>(
        40.0, 130.0, makeView<Stack>(ViewList{focusAt(g2, 0, 90), focusAt(g1, 0, 0)})));
    group->policy = groupPolicy;
    group->descendantsAreTraversable = traversable;
    StackParentData p;
    p.left = 100;
    p.top = 10;
    return makeView<FocusScope>(makeView<Stack>(
        ViewList{focusAt(a, 10, 10), makeView<Positioned>(p, group), focusAt(b, 10, 50)}));
  };
  auto labels = [&] {
    std::vector<std::string> out;
    // The scope node is made by its view and the test has no pointer to it, so it is reached
    // through a.
    for (FocusNode* n : a.enclosingScope()->traversalOrder()) out.push_back(n->debugLabel);
    return out;
  };

  // Alone, g1 would come before b (same row as a); in its group it waits for the group's turn.
  host.render(build(TraversalPolicy::readingOrder, true));
  EXPECT_EQ(labels(), (std::vector<std::string>{"a", "b", "g1", "g2"}));
  // Only the inside of the group switches to tree order; a, b and the group keep their places
  // because the scope's policy is unchanged.
  host.render(build(TraversalPolicy::viewOrder, true));
  EXPECT_EQ(labels(), (std::vector<std::string>{"a", "b", "g2", "g1"}));

  // Leaving the group's last node wraps around the scope, and back again.
  g2.requestFocus();
  // The order in force is a, b, g2, g1 from the last render, so g1 is the end of the whole scope
  // as well as of the group.
  g2.nextFocus();
  EXPECT_TRUE(g1.hasPrimaryFocus());
  g1.nextFocus();
  EXPECT_TRUE(a.hasPrimaryFocus());
  a.previousFocus();
  EXPECT_TRUE(g1.hasPrimaryFocus());
  // The group's own node never takes the focus.
  ASSERT_TRUE(g1.parent()->traversalGroupPolicy.has_value());
  // The request is refused without disturbing the current focus, which stays on g1.
  g1.parent()->requestFocus();
  EXPECT_TRUE(g1.hasPrimaryFocus());

  // With descendantsAreTraversable off, both group nodes drop out of the order while a and b
  // remain.
  host.render(build(TraversalPolicy::readingOrder, false));
  EXPECT_EQ(labels(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace quillon
