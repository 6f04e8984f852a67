/*
 * Draws small view trees on a headless host and checks which texts are reported as too faint to
 * read. lowTexts() does the drawing and turns each report into the text followed by the ratio it
 * was held to, so one comparison covers both. The cases cover size, weight and symbols, long
 * texts, covered or disabled texts, and texts partly hidden by a card.
 */
#include "editor/core/debug/debug_text_contrast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/material/text_button.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace debug_text_contrast_test {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The defaults are ordinary body text, which is held to 4.5; a larger size or a heavier weight can
// lower that to 3.
quillon::ViewRef contrastText(const std::string& text, std::uint32_t color, double size = 14, int weight = 400) {
  quillon::TextStyle style;
  style.color = quillon::Color(color);
  style.fontSize = size;
  style.fontWeight = quillon::FontWeight{weight};
  return quillon::makeView<quillon::Text>(text, style);
}

std::vector<std::string> lowTexts(quillon::ViewRef content) {
  quillon::HeadlessHost host({400, 300});
  host.setRootView(quillon::makeView<quillon::ColoredBox>(
      quillon::Color(kWhite), quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), std::move(content))));
  // A frame must be drawn first, because the check reads both the mounted tree and the host's
  // frame.
  host.pump();
  std::vector<std::string> found;
  // The ratio is cut to three characters: 4.5 is printed as "4.500000" and becomes "4.5".
  for (const UnreadableText& text : unreadableTextsOf(*host.binding().rootElement(host.viewId()), host.frame(), 1.0))
    found.push_back(text.text + " " + std::to_string(text.required).substr(0, 3));
  return found;
}

TEST(DebugTextContrast, EachTextIsHeldToItsRatio) {
  // #949494 is about 3:1 on white, #767676 4.5:1.
  const std::vector<std::string> found = lowTexts(quillon::makeView<quillon::Column>(quillon::ViewList{
      contrastText("Body grey", 0xFF949494), contrastText("Body readable", 0xFF767676),
      contrastText("Large grey", 0xFF949494, 26), contrastText("Bold grey", 0xFF949494, 19, 700),
      contrastText("Medium grey", 0xFF949494, 19, 400), contrastText("▸", 0xFF949494),
      contrastText("Faint", 0xFFDDDDDD, 26), contrastText("▾", 0xFFDDDDDD)}));
  // The same grey of about 3:1 fails as body text at 4.5 but passes at 3.0 when it is size 26,
  // size 19 in bold, or a symbol. Size 19 at normal weight is still held to 4.5. The paler
  // #DDDDDD, about 1.4:1, fails even at 3.0.
  EXPECT_EQ(found, (std::vector<std::string>{"Body grey 4.5", "Medium grey 4.5", "Faint 3.0", "▾ 3.0"}));
}

TEST(DebugTextContrast, ALongTextIsCutBetweenLetters) {
  std::string letters;
  // This letter takes two bytes in UTF-8, so 130 of them are 260 bytes. The cut must count
  // letters: 120 are kept and an ellipsis follows.
  for (int i = 0; i < 130; ++i) letters += "Ж";
  std::string cut;
  for (int i = 0; i < 120; ++i) cut += "Ж";
  EXPECT_EQ(lowTexts(contrastText(letters, 0xFFDDDDDD, 10)), (std::vector<std::string>{cut + "… 4.5"}));
}

TEST(DebugTextContrast, TextUnderAScrimAndLabelsOfDisabledButtonsAreNotRead) {
  quillon::StackParentData whole;
  // Zero on all four sides stretches the scrim over the whole stack, and so over the text beneath
  // it.
  whole.left = whole.top = whole.right = whole.bottom = 0.0;
  auto scrimmed = quillon::makeView<quillon::Stack>(quillon::ViewList{
      contrastText("Under the scrim", 0xFFDDDDDD),
      quillon::makeView<quillon::Positioned>(whole, quillon::makeView<quillon::ColoredBox>(quillon::Color(0x66000000)))});
  // A button without onPressed is disabled. The enabled one gets an empty handler and the same
  // faint label, so only the handler explains why it alone is reported.
  auto disabled = std::make_shared<quillon::TextButton>(contrastText("Disabled", 0xFFDDDDDD));
  auto enabled = std::make_shared<quillon::TextButton>(contrastText("Enabled", 0xFFDDDDDD));
  enabled->onPressed = [] {};
  const std::vector<std::string> found =
      lowTexts(quillon::makeView<quillon::Column>(quillon::ViewList{scrimmed, disabled, enabled}));
  EXPECT_EQ(found, (std::vector<std::string>{"Enabled 4.5"}));
}

TEST(DebugTextContrast, ACardOverPartOfATextHidesOnlyThatPart) {
  // A dark card over the right part of each line, as a hover card lies over the code: the part
  // left in sight is read against its own background, not against the card.
  quillon::StackParentData right;
  // The card covers everything from 120 to the right edge, which leaves the start of each line in
  // sight on white.
  right.left = 120.0;
  right.top = right.right = right.bottom = 0.0;
  auto halfCovered = [&](const std::string& text, std::uint32_t color) {
    return quillon::makeView<quillon::Stack>(quillon::ViewList{
        contrastText(text, color),
        quillon::makeView<quillon::Positioned>(right, quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF1B1539)))});
  };
  // Reading against the card would get both lines wrong. #333333 is about 12.6:1 on white but only
  // about 1.4:1 on the card, so it would be reported; #BBBBBB is about 1.9:1 on white but about
  // 9:1 on the card, so it would be missed.
  const std::vector<std::string> found = lowTexts(quillon::makeView<quillon::Column>(quillon::ViewList{
      halfCovered("Readable words beside a card over them", 0xFF333333),
      halfCovered("Grey words beside a card over them too", 0xFFBBBBBB)}));
  EXPECT_EQ(found, (std::vector<std::string>{"Grey words beside a card over them too 4.5"}));
}

TEST(DebugTextContrast, GlyphTexts) {
  for (const char* glyph : {"▸", "⚠", "×", "✓", "\xEE\x80\x81", "→ ⌘"}) EXPECT_TRUE(isGlyphText(glyph)) << glyph;
  // A single letter or digit makes it a word, even beside a symbol as in "→ Next". Spaces between
  // symbols do no harm, but an empty or blank text has no symbol and does not count.
  for (const char* word : {"A", "Код", "→ Next", "2", "", " "}) EXPECT_FALSE(isGlyphText(word)) << word;
}

}  // namespace debug_text_contrast_test
}  // namespace tovik::editor
