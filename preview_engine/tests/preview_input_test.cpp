// Keys the studio forwards to the guest, as the guest host's input channel carries them: a
// modified key comes as the code of its label, and every such key reaches the guest's keyboard
// with the modifier still held.
#include "preview_engine/client/preview_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quillon/embedding/headless_host.h"
#include "quillon/embedding/key_mapping.h"
#include "quillon/keys/key_event.h"
#include "quillon/views/binding.h"

namespace tovik::preview_engine {
namespace preview_input_test {

using quillon::EncodableMap;

struct SeenKey {
  quillon::LogicalKeyboardKey key;
  bool controlHeld = false;
};

class PreviewInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    quillon::HardwareKeyboard& keyboard = host.binding().focusManager().keyboard();
    handler = keyboard.addHandler([this, &keyboard](const quillon::KeyEvent& event) {
      if (event.kind == quillon::KeyEventKind::down) seen.push_back({event.logicalKey, keyboard.isControlPressed()});
      return false;
    });
  }
  void TearDown() override { host.binding().focusManager().keyboard().removeHandler(handler); }

  void key(const char* kind, int virtualKey) {
    deliverPreviewInput(host, state, EncodableMap{{"type", "key"}, {"event", kind}, {"virtualKey", virtualKey}});
  }
  // Control held while the key goes down and up, as the studio relays a chord.
  std::optional<SeenKey> chord(int virtualKey) {
    seen.clear();
    key("down", 162);
    key("down", virtualKey);
    key("up", virtualKey);
    key("up", 162);
    if (seen.size() < 2) return std::nullopt;
    return seen[1];
  }

  quillon::HeadlessHost host{{200, 100}};
  PreviewInputState state;
  int handler = 0;
  std::vector<SeenKey> seen;
};

TEST_F(PreviewInputTest, ControlWithDigitsAndPunctuationReachesTheGuest) {
  struct Case {
    int virtualKey;
    quillon::LogicalKeyboardKey expected;
  };
  const std::vector<Case> cases = {
      {49, quillon::characterKey('1')},  {48, quillon::characterKey('0')},  {57, quillon::characterKey('9')},
      {44, quillon::characterKey(',')},  {47, quillon::characterKey('/')},  {59, quillon::characterKey(';')},
      {61, quillon::characterKey('=')},  {91, quillon::characterKey('[')},  {93, quillon::characterKey(']')},
      {188, quillon::characterKey(',')}, {190, quillon::characterKey('.')}, {191, quillon::characterKey('/')},
      {189, quillon::characterKey('-')}, {222, quillon::characterKey('\'')}, {65, quillon::keys::letter('a')},
  };
  for (const Case& c : cases) {
    const std::optional<SeenKey> got = chord(c.virtualKey);
    ASSERT_TRUE(got) << "code " << c.virtualKey << " never reached the guest";
    EXPECT_EQ(got->key, c.expected) << "code " << c.virtualKey;
    EXPECT_TRUE(got->controlHeld) << "code " << c.virtualKey;
  }
}

TEST_F(PreviewInputTest, NamedKeysKeepTheirMeaningAndUnknownCodesAreDropped) {
  // The codes of named keys win over the characters that share them.
  EXPECT_EQ(chord(46)->key, quillon::keys::deleteKey);
  EXPECT_EQ(chord(39)->key, quillon::keys::arrowRight);
  EXPECT_EQ(chord(123)->key, quillon::keys::function(12));
  // Insert (45) has no key in the guest, and is not taken for the hyphen.
  EXPECT_FALSE(chord(45));
  EXPECT_FALSE(chord(0));
  EXPECT_FALSE(chord(300));
}

}  // namespace preview_input_test
}  // namespace tovik::preview_engine
