/*
 * Draws a mock landing page from an OutputLook and a set of localized texts: navigation, hero,
 * three metric cards and a plan card, stacked inside one page card. The functions keep no state,
 * so another palette or accent shows once the caller builds the page again with a new look. Filled
 * blocks go through one helper that puts them in an animated container, while text goes through
 * another that builds plain, unanimated views.
 */
#include "product_ui/widgets/output_preview.h"

#include <chrono>
#include <string>

#include "editor/builders/studio_shell_style.h"
#include "quillon/foundation/key.h"
#include "quillon/transitions/animated_container.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;
// One duration for the page, cards, button and pills, so that their colours change in step.
constexpr auto kPreviewChange = std::chrono::milliseconds(300);

quillon::ViewRef previewText(const std::string& shown, double size, std::uint32_t argb, int weight = 400) {
  quillon::TextStyle look;
  look.fontSize = size;
  look.color = style::color(argb);
  look.fontWeight = quillon::FontWeight{weight};
  return std::make_shared<quillon::Text>(shown, look);
}

// Returns the concrete container rather than a ViewRef because callers still set padding, width or
// a shadow on it afterwards. With no outline the border stays unset; otherwise it is 1 thick.
std::shared_ptr<quillon::AnimatedContainer> previewBlock(quillon::ViewRef child, std::uint32_t fill,
                                                         std::optional<std::uint32_t> outline,
                                                         double radius) {
  auto box = std::make_shared<quillon::AnimatedContainer>(std::move(child));
  box->duration = kPreviewChange;
  quillon::BoxDecoration decoration;
  decoration.color = style::color(fill);
  if (outline) decoration.border = quillon::Border::all({style::color(*outline), 1});
  decoration.borderRadius = quillon::BorderRadius::circular(radius);
  box->decoration = decoration;
  return box;
}

// The default start alignment leaves column children at their own width, which keeps the hero
// button from being stretched. Rows that mix text sizes pass center instead.
quillon::FlexConfig previewFlex(double spacing,
                                quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::start) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = cross;
  return config;
}

// The spacer takes the free width, so the name stays at the left and the three links gather at the
// right.
quillon::ViewRef previewNavigation(const OutputLook& look, const editor_ui::EditorLocalizations& t) {
  const OutputPalette& p = look.palette;
  return quillon::makeView<quillon::Row>(
      quillon::ViewList{previewText("Acme", 16, look.accent, 800), quillon::spacer(),
                        previewText(t.outputPreviewProduct(), 13, p.body),
                        previewText(t.outputPreviewPricing(), 13, p.body),
                        previewText(t.outputPreviewContact(), 13, p.body)},
      previewFlex(20, quillon::CrossAxisAlignment::center));
}

// The empty 6-high box widens the gap above the button: column spacing applies on both sides of
// it, so the gap is 10 + 6 + 10 = 26 instead of 10.
quillon::ViewRef previewHero(const OutputLook& look, const editor_ui::EditorLocalizations& t) {
  const OutputPalette& p = look.palette;
  auto button = previewBlock(previewText(t.outputPreviewGetStartedFree(), 13, p.onAccent, 600), look.accent,
                             std::nullopt, 8);
  button->padding = quillon::EdgeInsets::symmetric(18, 10);
  return quillon::makeView<quillon::Column>(
      quillon::ViewList{previewText(t.outputPreviewAllMetricsBeautifullyOrganized(), 26, p.heading, 700),
                        previewText(t.outputPreviewRealTimeDashboardsPowered(), 14, p.body),
                        quillon::makeView<quillon::SizedBox>(0.0, 6.0), button},
      previewFlex(10));
}

// The value and change are fixed sample literals, and only the label is localized.
quillon::ViewRef previewMetric(const OutputLook& look, const std::string& label, const char* value,
                               const char* change) {
  const OutputPalette& p = look.palette;
  auto card = previewBlock(
      quillon::makeView<quillon::Column>(
          quillon::ViewList{
              quillon::makeView<quillon::Row>(
                  quillon::ViewList{previewText("◆", 12, look.accent), previewText(label, 12, p.body)},
                  previewFlex(6, quillon::CrossAxisAlignment::center)),
              previewText(value, 24, p.heading, 700), previewText(change, 12, p.positive, 600)},
          previewFlex(6)),
      p.surface, p.border, 10);
  card->padding = quillon::EdgeInsets::all(14);
  // Expanded gives each card an equal share of the row, so the result has to be placed directly in
  // a Row, as previewMetrics does.
  return quillon::makeView<quillon::Expanded>(card);
}

quillon::ViewRef previewMetrics(const OutputLook& look, const editor_ui::EditorLocalizations& t) {
  return quillon::makeView<quillon::Row>(
      quillon::ViewList{previewMetric(look, t.outputPreviewActiveUsers(), "3 480", "+12%"),
                        previewMetric(look, t.outputPreviewRetention(), "92%", "+4pp"),
                        previewMetric(look, t.outputPreviewAvgSpend(), "$24", "+3%")},
      previewFlex(12, quillon::CrossAxisAlignment::start));
}

quillon::ViewRef previewPill(const OutputLook& look, const std::string& label) {
  // The accent at 10 % over the raised surface.
  const quillon::Color tint =
      style::color(look.accent).withOpacity(0.1).alphaBlendOver(style::color(look.palette.raisedSurface));
  // The blended colour goes back to its number because previewBlock takes one. Per channel, an
  // accent of 200 over a surface of 100 gives 0.1 × 200 + 0.9 × 100 = 110.
  auto chip = previewBlock(previewText(label, 11, look.accent, 600), tint.value, std::nullopt, 12);
  chip->padding = quillon::EdgeInsets::symmetric(10, 4);
  return chip;
}

// The details are expanded and the price is not, so the price keeps its natural width at the right
// edge and long translations take their room from the details.
quillon::ViewRef previewPlan(const OutputLook& look, const editor_ui::EditorLocalizations& t) {
  const OutputPalette& p = look.palette;
  auto details = quillon::makeView<quillon::Column>(
      quillon::ViewList{
          previewText(t.outputPreviewProPlan(), 16, p.heading, 700),
          previewText(t.outputPreviewUnlimitedGenerationsBrandKit(), 13, p.body),
          quillon::makeView<quillon::Row>(
              quillon::ViewList{previewPill(look, t.outputPreviewUnlimited()), previewPill(look, "Brand Kit"),
                                previewPill(look, t.outputPreviewTeamSeats())},
              previewFlex(6))},
      previewFlex(8));
  // End alignment lines up the amount and the shorter or longer period text on their right edges.
  auto price =
      quillon::makeView<quillon::Column>(quillon::ViewList{previewText("$29", 28, look.accent, 800),
                                                           previewText(t.outputPreviewMonth(), 12, p.faint)},
                                         previewFlex(2, quillon::CrossAxisAlignment::end));
  auto card = previewBlock(
      quillon::makeView<quillon::Row>(quillon::ViewList{quillon::makeView<quillon::Expanded>(details), price},
                                      previewFlex(16, quillon::CrossAxisAlignment::center)),
      p.raisedSurface, p.border, 10);
  card->padding = quillon::EdgeInsets::all(18);
  return card;
}

}  // namespace

// The stretch alignment makes all four sections as wide as the card's content, which the
// navigation spacer and the metric shares need in order to fill the row.
quillon::ViewRef outputPreview(const OutputLook& look, const editor_ui::EditorLocalizations& t) {
  auto card = previewBlock(
      quillon::makeView<quillon::Column>(quillon::ViewList{previewNavigation(look, t), previewHero(look, t),
                                                           previewMetrics(look, t), previewPlan(look, t)},
                                         previewFlex(24, quillon::CrossAxisAlignment::stretch)),
      look.palette.page, std::nullopt, 12);
  card->width = 680;
  card->padding = quillon::EdgeInsets::all(28);
  // Edits the decoration that previewBlock has already set; assigning a new one here would drop
  // the fill and the radius. Alpha 0x66 is 102 of 255, a 40 % black.
  card->decoration->boxShadow = {{quillon::Color(0x66000000), {0, 24}, 64, 0}};
  // The key does not depend on the look, so a rebuild with other colours updates the same subtree
  // and the containers can animate from their old colours.
  return quillon::makeView<quillon::KeyedSubtree>(card, quillon::makeValueKey(std::string("output-preview")));
}

}  // namespace tovik::product_ui
