/*
 * Drives focus nodes, key handling and action scopes directly, without views or a window. Nodes
 * are attached to a FocusManager's root scope by hand; key events given to handleKeyEvent update
 * the keyboard state, are offered to global handlers, and climb from the focused node to its
 * parents. ActionScope is exercised apart from focus, through a chain of parent pointers. The last
 * test covers the step before all this, where toKeyEvent turns a platform event into a KeyEvent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/embedding/key_mapping.h"
#include "quillon/focus/focus_node.h"
#include "quillon/keys/action_scope.h"
#include "quillon/keys/key_event.h"

namespace quillon {
namespace {

// A press and its release must carry the same physical number, because the pressed state is kept
// per physical key: the release with 22 is what clears the press with 22.
KeyEvent key(KeyEventKind kind, const LogicalKeyboardKey& k, uint32_t physical) {
  KeyEvent e;
  e.kind = kind;
  e.logicalKey = k;
  e.physicalKey = {physical};
  return e;
}

TEST(Focus, TraversalFollowsThePolicyAndWrapsInsideTheScope) {
  FocusManager manager;
  FocusScopeNode scope("form");
  manager.rootScope().attach(scope);
  FocusNode a("a"), b("b"), c("c"), skipped("skipped");
  // The attach order c, a, skipped, b differs from the screen order a, b, c, which lets the checks
  // below tell viewOrder from reading order.
  scope.attach(c);
  scope.attach(a);
  scope.attach(skipped);
  scope.attach(b);
  c.rect = Rect::fromLTRB(0, 50, 100, 70);    // second row
  a.rect = Rect::fromLTRB(0, 0, 100, 20);     // first row, left
  // A top of 2 against a's 0 still counts as the same row, so the left edges decide between the
  // two.
  b.rect = Rect::fromLTRB(120, 2, 200, 22);   // first row, right
  skipped.skipTraversal = true;

  a.requestFocus();
  EXPECT_TRUE(a.hasPrimaryFocus());
  EXPECT_TRUE(scope.hasFocus());
  std::vector<std::string> visited;
  // Four steps over three nodes force a wrap from c back to a, and the node with skipTraversal
  // never turns up.
  for (int i = 0; i < 4; ++i) {
    manager.primaryFocus()->nextFocus();
    visited.push_back(manager.primaryFocus()->debugLabel);
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"b", "c", "a", "b"}));
  // The loop ended on b, so one step back lands on a.
  manager.primaryFocus()->previousFocus();
  EXPECT_EQ(manager.primaryFocus(), &a);

  scope.policy = TraversalPolicy::viewOrder;
  EXPECT_EQ(scope.traversalOrder(), (std::vector<FocusNode*>{&c, &a, &b}));
  // Nodes with an order come first, lowest number first; a has none and goes last.
  scope.policy = TraversalPolicy::ordered;
  b.order = 1;
  c.order = 2;
  EXPECT_EQ(scope.traversalOrder(), (std::vector<FocusNode*>{&b, &c, &a}));
}

TEST(Focus, ScopesRememberTheirChildAndUnfocusableSubtreesRefuse) {
  FocusManager manager;
  FocusScopeNode left("left"), right("right");
  manager.rootScope().attach(left);
  manager.rootScope().attach(right);
  FocusNode l1("l1"), r1("r1");
  left.attach(l1);
  right.attach(r1);
  int changes = 0;
  l1.onFocusChange = [&] { ++changes; };
  l1.requestFocus();
  r1.requestFocus();
  EXPECT_EQ(changes, 2);  // gained, lost
  left.requestFocus();    // back to the child it had
  EXPECT_TRUE(l1.hasPrimaryFocus());
  // The root's focused child is the scope directly below it, not the leaf that has the primary
  // focus.
  EXPECT_EQ(manager.rootScope().focusedChild(), &left);

  // The refusal comes from the ancestor: r1's own flags are unchanged, but the flag on its scope
  // blocks the request and l1 keeps the focus.
  right.descendantsAreFocusable = false;
  r1.requestFocus();
  EXPECT_TRUE(l1.hasPrimaryFocus());
  l1.canRequestFocus = false;
  l1.requestFocus();
  EXPECT_TRUE(l1.hasPrimaryFocus());  // it keeps what it has; it just cannot ask again

  // Giving up the focus hands it to the enclosing scope rather than to nothing.
  l1.unfocus();
  EXPECT_EQ(manager.primaryFocus(), &left);
  {
    // The block ends this node's life while it has the focus. That must clear both the manager's
    // primary focus and the scope's remembered child, and unlike unfocus it does not move the
    // focus to the scope.
    FocusNode temp("temp");
    left.attach(temp);
    temp.requestFocus();
    EXPECT_EQ(manager.primaryFocus(), &temp);
  }
  EXPECT_EQ(manager.primaryFocus(), nullptr);  // a destroyed node leaves no dangling focus
  EXPECT_EQ(left.focusedChild(), nullptr);
}

TEST(Keys, HardwareStateShortcutsAndBubblingFromThePrimaryFocus) {
  FocusManager manager;
  FocusNode outer("outer"), inner("inner");
  manager.rootScope().attach(outer);
  outer.attach(inner);
  inner.requestFocus();
  std::vector<std::string> log;
  ShortcutMap shortcuts;
  struct SaveIntent {};
  shortcuts.bind({keys::letter('s'), /*control=*/true}, [] { return Intent(SaveIntent{}); });
  outer.onKeyEvent = [&](FocusNode&, const KeyEvent& e) {
    // key() sets no modifiers on the event, so the activator is matched against the manager's
    // keyboard. Control counts only once its own down event has gone through handleKeyEvent.
    if (auto intent = shortcuts.intentFor(e, manager.keyboard()); intent && intent->as<SaveIntent>()) {
      log.push_back("save");
      return KeyEventResult::handled;
    }
    return KeyEventResult::ignored;
  };
  inner.onKeyEvent = [&](FocusNode&, const KeyEvent& e) {
    // Returning before the push keeps Escape out of the log, and this result ends the climb while
    // handleKeyEvent still reports false.
    if (e.logicalKey == keys::escape) return KeyEventResult::skipRemainingHandlers;
    log.push_back("inner:" + e.logicalKey.keyLabel);
    return KeyEventResult::ignored;
  };

  EXPECT_FALSE(manager.handleKeyEvent(key(KeyEventKind::down, keys::letter('s'), 22)));  // no control yet
  manager.handleKeyEvent(key(KeyEventKind::up, keys::letter('s'), 22));
  manager.handleKeyEvent(key(KeyEventKind::down, keys::controlLeft, 224));
  EXPECT_TRUE(manager.keyboard().isControlPressed());
  EXPECT_TRUE(manager.handleKeyEvent(key(KeyEventKind::down, keys::letter('s'), 22)));
  // A repeat with control held matches just as the down did, hence two saves for one long press.
  EXPECT_TRUE(manager.handleKeyEvent(key(KeyEventKind::repeat, keys::letter('s'), 22)));
  EXPECT_TRUE(manager.keyboard().isPhysicalKeyPressed({22}));
  manager.handleKeyEvent(key(KeyEventKind::up, keys::letter('s'), 22));
  EXPECT_FALSE(manager.keyboard().isPhysicalKeyPressed({22}));
  // Extra modifiers spoil an exact activator.
  manager.handleKeyEvent(key(KeyEventKind::down, keys::shiftLeft, 225));
  EXPECT_FALSE(manager.handleKeyEvent(key(KeyEventKind::down, keys::letter('s'), 22)));
  manager.handleKeyEvent(key(KeyEventKind::up, keys::letter('s'), 22));
  manager.handleKeyEvent(key(KeyEventKind::up, keys::shiftLeft, 225));
  manager.handleKeyEvent(key(KeyEventKind::up, keys::controlLeft, 224));
  EXPECT_FALSE(manager.keyboard().isControlPressed());
  // Escape stops at the inner node: the outer never sees it.
  EXPECT_FALSE(manager.handleKeyEvent(key(KeyEventKind::down, keys::escape, 41)));
  // A global handler sees keys before focus does.
  const int id = manager.keyboard().addHandler([&](const KeyEvent& e) { log.push_back("global"); return e.logicalKey == keys::tab; });
  // The global handler's true ends the event there, which is why the log has "global" but no
  // "inner:Tab".
  EXPECT_TRUE(manager.handleKeyEvent(key(KeyEventKind::down, keys::tab, 43)));
  manager.keyboard().removeHandler(id);
  // Every event passes the inner node first; only control+s (down and repeat) reaches the save.
  EXPECT_EQ(log, (std::vector<std::string>{"inner:S", "inner:S", "inner:Control Left", "inner:S", "save", "inner:S",
                                           "save", "inner:S", "inner:Shift Left", "inner:S", "inner:S",
                                           "inner:Shift Left", "inner:Control Left", "global"}));
}

TEST(Actions, AnIntentGoesToTheNearestScopeWithItsKindAndNoFurther) {
  struct TextIntent {
    std::string text;
  };
  struct OtherIntent {};
  std::vector<std::string> log;
  // The name and the flag are copied into the action because it outlives this call; the log is
  // shared by reference.
  auto handler = [&log](std::string who, bool handles) {
    return Action{[&log, who, handles](const Intent& i) -> std::optional<std::any> {
      log.push_back(who + ":" + i.as<TextIntent>()->text);
      return handles ? std::optional<std::any>(true) : std::nullopt;
    }, {}};
  };
  ActionScope host;
  host.set<TextIntent>(handler("host", true));
  ActionScope form(&host);
  form.set<TextIntent>(handler("form", false));  // handles nothing it is given
  ActionScope plain(&form);                      // no action of that kind
  plain.set<OtherIntent>({[](const Intent&) { return std::optional<std::any>(); }, {}});

  bool found = false;
  // The search climbs from plain, which has only OtherIntent, to form and stops there. found says
  // that an action was run, while the empty result says that it declined.
  auto r = ActionScope::maybeInvoke(&plain, Intent(TextIntent{"x"}), &found);
  EXPECT_TRUE(found);
  EXPECT_FALSE(r.has_value());
  EXPECT_EQ(log, (std::vector<std::string>{"form:x"}));  // the host never hears it
  r = ActionScope::maybeInvoke(&host, Intent(TextIntent{"y"}));
  EXPECT_TRUE(r.has_value());
  // A disabled action is not invoked, and nothing above it is tried.
  Action disabled = handler("form", true);
  disabled.isEnabled = [](const Intent&) { return false; };
  // Setting a kind again replaces the action this scope had for it.
  form.set<TextIntent>(disabled);
  log.clear();
  // found is still true from the first call, so this call has to write false itself; a disabled
  // action counts as not found.
  EXPECT_FALSE(ActionScope::maybeInvoke(&plain, Intent(TextIntent{"z"}), &found).has_value());
  EXPECT_FALSE(found);
  EXPECT_TRUE(log.empty());
  // No scope with the kind: nothing.
  struct Unknown {};
  EXPECT_FALSE(ActionScope::maybeInvoke(&plain, Intent(Unknown{})).has_value());
}

TEST(Keys, WindowKeysMapToLogicalAndPhysicalKeys) {
  struct Case {
    const char* name;
    bool shift;
    LogicalKeyboardKey logical;
    std::optional<std::string> character;
  };
  const Case cases[] = {
      {"A", false, keys::letter('a'), "a"},         {"Z", true, keys::letter('z'), "Z"},
      {"Return", false, keys::enter, std::nullopt}, {"Keypad Enter", false, keys::numpadEnter, std::nullopt},
      {"F12", false, keys::function(12), std::nullopt}, {"Space", false, keys::space, " "},
      {"Left Ctrl", false, keys::controlLeft, std::nullopt},
  };
  // The name picks the logical key, while the scan code carries over as the physical one, so all
  // rows share usage 40. Text comes with the letters and Space, shift turning z into "Z", and is
  // absent for keys such as Return.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlatformKeyEvent p;
    p.keyName = c.name;
    p.shift = c.shift;
    p.scanCode = 40;
    const KeyEvent e = toKeyEvent(p);
    EXPECT_EQ(e.logicalKey, c.logical);
    EXPECT_EQ(e.physicalKey.usbHidUsage, 40u);
    EXPECT_EQ(e.character, c.character);
  }
  EXPECT_NE(keys::enter, keys::numpadEnter);
  PlatformKeyEvent odd;
  odd.keyName = "F13";
  odd.keyCode = 1234;
  odd.type = PlatformKeyEventType::up;
  const KeyEvent e = toKeyEvent(odd);
  EXPECT_EQ(e.kind, KeyEventKind::up);
  // F13 must not be folded into F12, and its platform name survives as the label.
  EXPECT_NE(e.logicalKey, keys::function(12));
  EXPECT_EQ(e.logicalKey.keyLabel, "F13");
}

}  // namespace
}  // namespace quillon
