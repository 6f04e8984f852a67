/*
 * Feeds keys, text, taps and scrolls through the debug injection functions and compares what a
 * headless Quillon host receives. Those functions take no host or field as an argument, so each
 * test that injects first builds a host and, for text, focuses a field. Handlers append to a
 * vector that is compared whole, which checks order and count together. The pointer tests also
 * need an event loop, because a tap's lift arrives only when the loop runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "editor/core/debug/debug_input_injection.h"
#include "quillon/editing/editable_text.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/focus/focus_node.h"
#include "quillon/views/listener.h"
#include "quillon/views/paint_views.h"
#include "render/scaling/app_capture.h"

namespace tovik::editor {
namespace debug_input_test {

TEST(DebugKeys, NamesLettersAndTheirCodes) {
  // The ten are the named keys; single letters resolve too but are not in this list.
  EXPECT_EQ(debugKeyNames().size(), 10u);
  EXPECT_EQ(debugKeyNames().front(), "enter");
  EXPECT_FALSE(resolveDebugKey("Enter"));
  // Only one letter from a to z passes: two letters, a digit, a letter outside ASCII and the empty
  // name all resolve to nothing.
  for (const char* name : {"ab", "0", "é", ""}) EXPECT_FALSE(resolveDebugKey(name)) << name;
  auto a = resolveDebugKey("a");
  ASSERT_TRUE(a);
  // Usages run in alphabetical order from a. The letter z lies 25 further on, and 0x04 + 25 =
  // 0x1d, as the last check expects. The logical id is the character code, 97 for a.
  EXPECT_EQ(a->physical.usbHidUsage, 0x00070004u);
  EXPECT_EQ(a->logical.keyId, 97u);
  EXPECT_EQ(resolveDebugKey("z")->physical.usbHidUsage, 0x0007001du);
}

TEST(DebugKeys, ModifiersGoDownInOrderAndComeUpInReverse) {
  quillon::HeadlessHost host({10, 10});
  std::vector<std::string> events;
  // An event not flagged as synthesized would get a trailing "!". The expected list has none, so
  // it also proves that the flag is set on all six events.
  int handler = host.binding().focusManager().keyboard().addHandler([&](const quillon::KeyEvent& e) {
    events.push_back((e.kind == quillon::KeyEventKind::down ? "+" : "-") + e.logicalKey.keyLabel +
                     (e.synthesized ? "" : "!"));
    return false;
  });
  EXPECT_TRUE(injectKeyPress("A", {.control = true, .shift = true}));
  // An unknown name must report false and send nothing; a stray event from it would show up in the
  // list compared below.
  EXPECT_FALSE(injectKeyPress("f1"));
  host.binding().focusManager().keyboard().removeHandler(handler);
  EXPECT_EQ(events, (std::vector<std::string>{"+Control Left", "+Shift Left", "+A", "-A", "-Shift Left",
                                              "-Control Left"}));
}

TEST(DebugText, RepairsTextThatArrivedAsLatinOne) {
  // The four bytes decode as UTF-8 to U+00D0 and U+00B0. Taken as Latin-1 bytes these are D0 B0,
  // which is valid UTF-8 for the single letter U+0430.
  EXPECT_EQ(repairMisencodedText("\xC3\x90\xC2\xB0"), "\xD0\xB0");
  // Text that is already right stays: U+0430 does not fit in one Latin-1 byte, so there is nothing
  // to undo.
  EXPECT_EQ(repairMisencodedText("\xD0\xB0"), "\xD0\xB0");
  // Undoing this one would leave the lone byte D0, an incomplete UTF-8 sequence, so the input is
  // kept.
  EXPECT_EQ(repairMisencodedText("\xC3\x90"), "\xC3\x90");
  EXPECT_EQ(repairMisencodedText("plain"), "plain");
  EXPECT_EQ(repairMisencodedText(""), "");
}

// A mounted, focused text field, ready for injection once the constructor returns. The field is
// put into the host before focus is requested, and one frame is pumped after it. The submit
// callback holds a pointer to this object, so it must stay where it was built.
struct DebugField {
  DebugField() : host({300, 60}) {
    auto field = std::make_shared<quillon::EditableText>(controller, node);
    field->onSubmitted = [this](const std::string& text) { submitted.push_back(text); };
    host.setRootView(field);
    node.requestFocus();
    host.pump();
  }
  quillon::HeadlessHost host;
  quillon::TextEditingController controller;
  quillon::FocusNode node{"debug field"};
  std::vector<std::string> submitted;
};

TEST(DebugText, TextGoesIntoTheSelectionOrReplacesTheField) {
  DebugField f;
  // The caret after "abc" takes the text there and moves by its length, from 3 to 5.
  f.controller.setValue({"abcde", quillon::TextSelection::collapsed(3)});
  EXPECT_TRUE(injectText("XY", false));
  EXPECT_EQ(f.controller.text(), "abcXYde");
  EXPECT_EQ(f.controller.selection(), quillon::TextSelection::collapsed(5));
  // The selection from 1 to 4 covers "bcd", which is replaced; the caret ends at 1 + 2 = 3.
  f.controller.setValue({"abcde", {1, 4}});
  EXPECT_TRUE(injectText("XY", false));
  EXPECT_EQ(f.controller.text(), "aXYe");
  EXPECT_EQ(f.controller.selection(), quillon::TextSelection::collapsed(3));
  EXPECT_TRUE(injectText("XY", true));
  EXPECT_EQ(f.controller.text(), "XY");
  EXPECT_EQ(f.controller.selection(), quillon::TextSelection::collapsed(2));
  // With no valid caret there is no place to insert, so the whole text is replaced even though
  // replacing was not asked for.
  f.controller.setValue({"old", quillon::TextSelection::collapsed(-1)});
  EXPECT_TRUE(injectText("new", false));
  EXPECT_EQ(f.controller.text(), "new");
  EXPECT_TRUE(injectSubmit());
  EXPECT_EQ(f.submitted, std::vector<std::string>{"new"});
  // Without a focused field both calls must report failure, which the server's routes turn into an
  // error answer.
  f.node.unfocus();
  EXPECT_FALSE(injectText("x", false));
  EXPECT_FALSE(injectSubmit());
}

TEST(DebugPointer, TapsTakeConsecutiveIdsAndLiftInAMicrotask) {
  base::EventLoop loop;
  quillon::HeadlessHost host({100, 100});
  std::vector<std::string> seen;
  auto listener = std::make_shared<quillon::Listener>(std::make_shared<quillon::ColoredBox>(quillon::Color(0xFF000000u)));
  listener->behavior = quillon::HitTestBehavior::opaque;
  listener->onPointerDown = [&](const quillon::PointerEvent&) { seen.push_back("down"); };
  listener->onPointerUp = [&](const quillon::PointerEvent&) { seen.push_back("up"); };
  listener->onPointerScroll = [&](const quillon::PointerEvent& e) { seen.push_back("scroll " + std::to_string(e.scrollDelta.dy)); };
  host.setRootView(listener);
  host.pump();
  injectTap({10, 10});
  // Only the press is delivered during the call itself. The loop has to run before the scroll, or
  // "up" would not come ahead of it in the list.
  EXPECT_EQ(seen, std::vector<std::string>{"down"});
  loop.runUntilIdle();
  injectScroll({10, 10}, {0, 30});
  // The six decimals come from std::to_string on a floating-point delta.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "scroll 30.000000"}));
}

// A window's view takes its native window's id: the taps reach the view that shows the studio,
// not a view 0 that does not exist.
TEST(DebugPointer, TapsReachTheStudioWindowWhateverItsViewId) {
  base::EventLoop loop;
  quillon::HeadlessHost host({100, 100}, 2.0, 7);
  std::vector<std::string> seen;
  auto listener = std::make_shared<quillon::Listener>(std::make_shared<quillon::ColoredBox>(quillon::Color(0xFF000000u)));
  listener->behavior = quillon::HitTestBehavior::opaque;
  listener->onPointerDown = [&](const quillon::PointerEvent& e) {
    seen.push_back("down " + std::to_string(int(e.position.dx)) + "," + std::to_string(int(e.position.dy)));
  };
  host.setRootView(std::make_shared<quillon::RepaintBoundary>(listener, render::appCaptureBoundaryKey()));
  host.pump();
  // The point arrives as 30,40, the same numbers that were passed in, although the host is built
  // with a factor of 2.0.
  injectTap({30, 40});
  EXPECT_EQ(seen, std::vector<std::string>{"down 30,40"});
  // Lets the pending lift run while the host and the listener still exist.
  loop.runUntilIdle();
}

}  // namespace debug_input_test
}  // namespace tovik::editor
