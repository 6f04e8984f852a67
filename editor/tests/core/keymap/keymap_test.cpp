/*
 * Follows key strokes from text or key events to the commands they trigger. A stroke is parsed
 * into one normal form, which is what gets stored and compared; its label is for display, and its
 * activator tests events against the keyboard's state. The keymap controller lays the stored
 * custom keys over the commands' defaults, and every change must pass the checks in assign,
 * whether it comes as text or from capturing a stroke. The tests also write to the storage
 * directly, to show how bindings and hot keys follow what is found there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/keymap/key_stroke.h"
#include "editor/core/keymap/keymap_controller.h"
#include "editor/shell/editor_shell/studio_hotkeys.h"
#include "quillon/embedding/key_mapping.h"
#include "quillon/keys/key_event.h"
#include "render/components/storage/tovik_session_storage.h"

namespace tovik::editor {
namespace keymap_test {

struct StrokeCase {
  std::string text;
  std::optional<std::string> written;  // none: the text does not parse
  std::string label;
};

TEST(KeyStrokes, ParseNormalisesAndLabels) {
  // Case and outer spaces do not matter, and aliases such as cmd, option and control are replaced.
  // Modifiers get a fixed order without repeats, and empty parts between plus signs are skipped.
  // The label shows mod and ctrl both as Ctrl, so "mod+ctrl+shift+k" reads "Ctrl+Shift+K". The key
  // must be known and come last, which rules out "mod+", "k+mod" and "mod+f13".
  const std::vector<StrokeCase> cases = {
      {"  Shift+MOD+Z ", "mod+shift+z", "Ctrl+Shift+Z"},
      {"CMD+Option+F12", "meta+alt+f12", "Win+Alt+F12"},
      {"control+k", "ctrl+k", "Ctrl+K"},
      {"k", "k", "K"},
      {"mod+ctrl+shift+shift+k", "mod+ctrl+shift+k", "Ctrl+Shift+K"},
      {"mod++slash", "mod+slash", "Ctrl+/"},
      {"ctrl+space", "ctrl+space", "Ctrl+Space"},
      {"alt+enter", "alt+enter", "Alt+↩"},
      {"mod+escape", "mod+escape", "Ctrl+Esc"},
      {"mod+7", "mod+7", "Ctrl+7"},
      {"shift+period", "shift+period", "Shift+."},
      {"mod+left", "mod+left", "Ctrl+←"},
      {"", std::nullopt, ""},
      {" + ", std::nullopt, ""},
      {"mod+", std::nullopt, ""},
      {"hyper+k", std::nullopt, ""},
      {"mod+home", std::nullopt, ""},
      {"mod+f13", std::nullopt, ""},
      {"k+mod", std::nullopt, ""},
  };
  for (const StrokeCase& c : cases) {
    const std::optional<KeyStroke> stroke = KeyStroke::parse(c.text);
    // Both sides must agree here, because the lines below read c.written without another check.
    ASSERT_EQ(stroke.has_value(), c.written.has_value()) << '"' << c.text << '"';
    if (!stroke) continue;
    EXPECT_EQ(stroke->write(), *c.written) << c.text;
    EXPECT_EQ(stroke->label(), c.label) << c.text;
    // The written form has to parse to the same stroke, since it is what gets stored and read
    // back.
    EXPECT_EQ(KeyStroke::parse(stroke->write()), stroke) << c.text;
  }
}

// A keyboard whose key state follows the events it is given.
struct FakeKeyboard {
  quillon::HardwareKeyboard state;
  // Sends a key down with no matching key up, so the modifier stays pressed for the rest of the
  // test.
  void hold(const quillon::LogicalKeyboardKey& modifier) { state.handleKeyEvent(event(modifier)); }
  static quillon::KeyEvent event(const quillon::LogicalKeyboardKey& key,
                                 quillon::KeyEventKind kind = quillon::KeyEventKind::down) {
    quillon::KeyEvent e;
    e.kind = kind;
    e.logicalKey = key;
    e.physicalKey = quillon::physicalKeyFor(key);
    return e;
  }
};

TEST(KeyStrokes, EventsGiveStrokesWithControlAsTheMainModifier) {
  FakeKeyboard keyboard;
  keyboard.hold(quillon::keys::controlLeft);
  keyboard.hold(quillon::keys::shiftLeft);
  // The event carries just the letter; the modifiers come from the keyboard state. A held Control
  // is written as mod, not as ctrl.
  const std::optional<KeyStroke> k =
      KeyStroke::fromEvent(FakeKeyboard::event(quillon::keys::letter('k')), keyboard.state);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->write(), "mod+shift+k");
  EXPECT_EQ(KeyStroke::fromEvent(FakeKeyboard::event(quillon::characterKey('/')), keyboard.state)->write(),
            "mod+shift+slash");
  // No stroke comes from a key without a name in the key map, from a modifier alone or from a key
  // being released.
  EXPECT_FALSE(KeyStroke::fromEvent(FakeKeyboard::event(quillon::keys::home), keyboard.state));
  EXPECT_FALSE(KeyStroke::fromEvent(FakeKeyboard::event(quillon::keys::shiftLeft), keyboard.state));
  EXPECT_FALSE(KeyStroke::fromEvent(
      FakeKeyboard::event(quillon::keys::letter('k'), quillon::KeyEventKind::up), keyboard.state));

  // The left and right versions of a modifier count the same.
  FakeKeyboard meta;
  meta.hold(quillon::keys::metaRight);
  meta.hold(quillon::keys::altLeft);
  EXPECT_EQ(KeyStroke::fromEvent(FakeKeyboard::event(quillon::keys::function(5)), meta.state)->write(),
            "meta+alt+f5");
}

TEST(KeyStrokes, ActivatorsAskForControlForModAndCtrlAlike) {
  FakeKeyboard keyboard;
  keyboard.hold(quillon::keys::controlRight);
  const quillon::KeyEvent k = FakeKeyboard::event(quillon::keys::letter('k'));
  EXPECT_TRUE(KeyStroke::parse("mod+k")->activator().accepts(k, keyboard.state));
  EXPECT_TRUE(KeyStroke::parse("ctrl+k")->activator().accepts(k, keyboard.state));
  // The modifiers have to match as well as the key: Shift is asked for here but not held.
  EXPECT_FALSE(KeyStroke::parse("mod+shift+k")->activator().accepts(k, keyboard.state));
  EXPECT_FALSE(KeyStroke::parse("mod+j")->activator().accepts(k, keyboard.state));
}

class KeymapControllerTest : public ::testing::Test {
 protected:
  // Shared with the controller, so the tests can read what it wrote and start a second controller
  // on the same data.
  std::shared_ptr<render::TovikSessionStorage> storage = std::make_shared<render::TovikSessionStorage>();
  KeymapController keymap{storage};
  int notified = 0;
  quillon::ListenerHandle listener = keymap.addListener([this] { ++notified; });

  std::string stored() const {
    const language::TovikValue value = storage->getValue(KeymapController::kStorageKey).get();
    return value.isText() ? value.asText() : "<none>";
  }
  // Goes around the controller and its checks, so it can store keys that assign would refuse.
  void store(const language::TovikValue& value) {
    (void)storage->setValue(KeymapController::kStorageKey, value);
  }
  // An unknown id fails the test without ending it and returns an empty binding.
  KeymapBinding binding(const std::string& id) const {
    for (const KeymapBinding& b : keymap.bindings())
      if (b.id == id) return b;
    ADD_FAILURE() << "no binding " << id;
    return {};
  }
};

TEST_F(KeymapControllerTest, DefaultsComeInTheCommandsOrder) {
  const std::vector<KeymapBinding> rows = keymap.bindings();
  ASSERT_EQ(rows.size(), 15u);
  // After the id and group come the current keys, the default keys and the label, then whether the
  // keys are custom. The last flag is true for the editor rows shown here; assign refuses a change
  // to such a command.
  EXPECT_EQ(rows.front(), (KeymapBinding{"palette", "app", "mod+k", "mod+k", "Ctrl+K", false, false}));
  EXPECT_EQ(rows[6].id, "pasteIntoChat");
  EXPECT_EQ(rows[11], (KeymapBinding{"editorRedo", "editor", "mod+shift+z", "mod+shift+z", "Ctrl+Shift+Z",
                                     false, true}));
  EXPECT_EQ(rows.back(), (KeymapBinding{"editorCompletion", "editor", "ctrl+space", "ctrl+space",
                                        "Ctrl+Space", false, true}));
  // An id that is no command gives no activator instead of an error.
  EXPECT_FALSE(keymap.activatorFor("nothing"));
}

TEST_F(KeymapControllerTest, AssignRefusesWithTheReasonInOrder) {
  struct Refusal {
    std::string id, keys, error;
  };
  // The first failing check decides the message: unknown command, command fixed by the code
  // editor, keys that do not parse, no real modifier, keys already taken. That is why "bogus" for
  // editorUndo gets the editor's message. Shift alone does not count as a modifier. Keys are
  // compared in normal form, so "MOD+K" collides with "mod+k", and the editor's fixed keys count
  // as taken too.
  const std::vector<Refusal> refusals = {
      {"nothing", "mod+shift+k", "Неизвестное действие"},
      {"editorUndo", "mod+shift+u", "Это сочетание разбирает сам редактор кода — переназначить его нельзя"},
      {"editorUndo", "bogus", "Это сочетание разбирает сам редактор кода — переназначить его нельзя"},
      {"search", "mod+hyper", "Такого сочетания не бывает"},
      {"search", "shift+k", "Нужен модификатор: обычная клавиша печатает букву"},
      {"search", "k", "Нужен модификатор: обычная клавиша печатает букву"},
      {"search", "MOD+K", "Уже занято: palette"},
      {"palette", "mod+s", "Уже занято: editorSave"},
      {"palette", "ctrl+space", "Уже занято: editorCompletion"},
  };
  for (const Refusal& r : refusals) EXPECT_EQ(keymap.assign(r.id, r.keys), r.error) << r.id << " " << r.keys;
  // A refusal leaves no trace: no listener is called and nothing is written.
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(stored(), "<none>");
  // Keys taken by another command's custom keys are taken too.
  EXPECT_EQ(keymap.assign("search", "alt+q"), std::nullopt);
  EXPECT_EQ(keymap.assign("toggleMode", "alt+q"), "Уже занято: search");
}

TEST_F(KeymapControllerTest, OnlyDifferencesFromTheDefaultsAreStored) {
  EXPECT_EQ(keymap.assign("search", " Alt+Shift+Q "), std::nullopt);
  EXPECT_EQ(keymap.assign("toggleMode", "meta+m"), std::nullopt);
  // The text is stored in normal form, without the outer spaces and capitals it was assigned with.
  EXPECT_EQ(stored(), R"({"search":"alt+shift+q","toggleMode":"meta+m"})");
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(binding("search"),
            (KeymapBinding{"search", "app", "alt+shift+q", "mod+p", "Alt+Shift+Q", true, false}));
  // A fresh controller over the same storage reads them back.
  EXPECT_EQ(KeymapController(storage).bindings(), keymap.bindings());

  // "mod+p" is the default of this command, so assigning it removes the entry instead of storing a
  // copy.
  EXPECT_EQ(keymap.assign("search", "mod+p"), std::nullopt);
  EXPECT_EQ(stored(), R"({"toggleMode":"meta+m"})");
  keymap.reset("toggleMode");
  // With no differences left, an empty string is stored and not an empty JSON object.
  EXPECT_EQ(stored(), "");
  // Three assignments and one reset changed something. The reset that follows finds nothing to
  // remove and stays silent.
  EXPECT_EQ(notified, 4);
  keymap.reset("toggleMode");
  EXPECT_EQ(notified, 4);
  EXPECT_FALSE(binding("toggleMode").isCustom);
}

TEST_F(KeymapControllerTest, UnreadableStoredKeysReadAsDefaults) {
  // An array, broken JSON, an empty string and a number: none of them is a JSON object in text
  // form, so the stored value is ignored as a whole.
  const std::vector<language::TovikValue> broken = {
      language::TovikValue(std::string(R"(["search","alt+q"])")),
      language::TovikValue(std::string("{not json")), language::TovikValue(std::string("")),
      language::TovikValue(std::int64_t(7))};
  const std::vector<KeymapBinding> defaults = keymap.bindings();
  for (const language::TovikValue& value : broken) {
    store(value);
    EXPECT_EQ(keymap.bindings(), defaults);
  }
  // Entries of another type turn into text; keys that no longer parse keep their raw text.
  store(language::TovikValue(std::string(R"({"search": 5, "toggleMode": "mod+nowhere"})")));
  EXPECT_EQ(binding("search").keys, "5");
  // The entry still counts as custom and shows its raw text as the label, so the user can see and
  // replace it, but it has no activator and cannot fire.
  const KeymapBinding stale = binding("toggleMode");
  EXPECT_TRUE(stale.isCustom);
  EXPECT_EQ(stale.label, "mod+nowhere");
  EXPECT_FALSE(keymap.activatorFor("toggleMode"));
}

TEST_F(KeymapControllerTest, CaptureKeepsGoingUntilAStrokeIsAccepted) {
  // A stroke that arrives while no capture is running is ignored.
  keymap.captureStroke(*KeyStroke::parse("mod+shift+k"));
  EXPECT_EQ(stored(), "<none>");
  keymap.startCapture("palette");
  keymap.startCapture("palette");
  // Starting the same capture twice is one change and one notification.
  EXPECT_EQ(notified, 1);
  // A refused stroke sets the error but leaves the capture open, so the user can try again at
  // once. Success clears both the error and the capturing id.
  keymap.captureStroke(*KeyStroke::parse("shift+k"));
  EXPECT_EQ(keymap.error(), "Нужен модификатор: обычная клавиша печатает букву");
  EXPECT_EQ(keymap.capturingId(), "palette");
  keymap.captureStroke(*KeyStroke::parse("mod+p"));
  EXPECT_EQ(keymap.error(), "Уже занято: search");
  keymap.captureStroke(*KeyStroke::parse("mod+shift+k"));
  EXPECT_EQ(keymap.error(), "");
  EXPECT_EQ(keymap.capturingId(), "");
  EXPECT_EQ(stored(), R"({"palette":"mod+shift+k"})");

  keymap.startCapture("search");
  // Refused, because palette took these keys above. This leaves an error for the next capture to
  // clear.
  keymap.captureStroke(*KeyStroke::parse("mod+shift+k"));
  const int before = notified;
  keymap.startCapture("toggleMode");
  EXPECT_EQ(keymap.error(), "");
  keymap.cancelCapture();
  keymap.cancelCapture();
  keymap.clearError();
  // The new capture and the first cancel count. The second cancel and clearError find nothing to
  // change.
  EXPECT_EQ(notified, before + 2);
  EXPECT_EQ(keymap.capturingId(), "");
}

TEST_F(KeymapControllerTest, TheShellsHotKeysFollowTheStoredKeys) {
  store(language::TovikValue(std::string(R"({"search":"alt+q"})")));
  FakeKeyboard control;
  control.hold(quillon::keys::controlLeft);
  FakeKeyboard alt;
  alt.hold(quillon::keys::altLeft);
  FakeKeyboard none;
  const quillon::KeyEvent p = FakeKeyboard::event(quillon::keys::letter('p'));
  const quillon::KeyEvent q = FakeKeyboard::event(quillon::keys::letter('q'));
  const quillon::KeyEvent e = FakeKeyboard::event(quillon::keys::letter('e'));
  // The custom key replaces the default: Ctrl+P no longer triggers the search once Alt+Q is
  // stored.
  EXPECT_FALSE(studioHotkeyPressed("search", keymap, p, control.state));
  EXPECT_TRUE(studioHotkeyPressed("search", keymap, q, alt.state));
  EXPECT_FALSE(studioHotkeyPressed("search", keymap,
                                   FakeKeyboard::event(quillon::keys::letter('q'), quillon::KeyEventKind::up),
                                   alt.state));
  // Commands without an entry in the storage keep their defaults, here Ctrl+E and, below,
  // Ctrl+Shift+F.
  EXPECT_TRUE(studioHotkeyPressed("toggleMode", keymap, e, control.state));
  FakeKeyboard controlShift;
  controlShift.hold(quillon::keys::controlLeft);
  controlShift.hold(quillon::keys::shiftLeft);
  EXPECT_TRUE(studioHotkeyPressed("findInFiles", keymap, FakeKeyboard::event(quillon::keys::letter('f')),
                                  controlShift.state));
  // A key map entry of plain letter keys never takes typing.
  store(language::TovikValue(std::string(R"({"search":"q"})")));
  // assign would refuse a bare "q", but stored text can hold it, so the hot key check has to turn
  // it down itself. Otherwise typing the letter would open the search.
  EXPECT_FALSE(studioHotkeyPressed("search", keymap, q, none.state));
}

}  // namespace keymap_test
}  // namespace tovik::editor
