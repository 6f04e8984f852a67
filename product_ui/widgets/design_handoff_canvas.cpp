/*
 * Builds the left side of the hand-off screen: a toolbar above a scrolling stage that holds a
 * sample landing page. The parts of that page that can be inspected are wrapped in one helper,
 * which draws their outline and reports a tap with the part's id. Nothing here keeps state: the
 * selected id and the redlines flag come in as arguments, and a tap goes out through the select
 * callback. A new outline therefore appears when the caller builds the pane again with changed
 * arguments.
 */
#include <string>

#include "editor/builders/studio_shell_style.h"
#include "product_ui/widgets/design_handoff_views.h"
#include "quillon/effects/shader_mask.h"
#include "quillon/foundation/key.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui::handoff {
namespace {

namespace style = editor::studio_style;
using project::TovikColors;

constexpr std::uint32_t kSelectedOutline = 0xFFE35B5B;
// Colours are written as alpha, red, green, blue. The leading 0x66 is 102 of 255, so this line is
// 40% opaque and stays fainter than the solid selection outline.
constexpr std::uint32_t kRedline = 0x669B8AFB;
constexpr std::uint32_t kNearWhite = 0xFFFAFAFF;
constexpr std::uint32_t kWhite55 = 0x8CFFFFFF;

// Columns here mostly want their children at the left edge, so the cross axis defaults to start;
// rows that need centring and columns that need stretching pass their own value.
quillon::FlexConfig canvasFlex(double spacing,
                               quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::start) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = cross;
  return config;
}

quillon::ViewRef canvasText(const std::string& shown, double size, std::uint32_t argb, int weight = 400) {
  quillon::TextStyle look;
  look.fontSize = size;
  look.color = style::color(argb);
  look.fontWeight = quillon::FontWeight{weight};
  return std::make_shared<quillon::Text>(shown, look);
}

// One inspectable part: red when selected, a thin violet line with the redlines, else bare.
quillon::ViewRef canvasInspectable(const std::string& id, const std::string& selected, bool redlines,
                                   const SelectElement& select, quillon::ViewRef child,
                                   const std::string& key) {
  quillon::BoxDecoration outline;
  // Selection is tested first, so a selected part gets the 2 wide red line even while redlines are
  // on. With neither, the border stays unset and the box draws no line.
  if (id == selected)
    outline.border = quillon::Border::all({style::color(kSelectedOutline), 2});
  else if (redlines)
    outline.border = quillon::Border::all({style::color(kRedline), 1});
  outline.borderRadius = quillon::BorderRadius::circular(4);
  // The foreground position paints the outline over the child. Behind it, a filled child such as
  // the button would cover the line.
  auto framed = std::make_shared<quillon::DecoratedBox>(
      outline, std::move(child), quillon::DecorationPosition::foreground, quillon::makeValueKey(key));
  auto tap = std::make_shared<quillon::GestureDetector>(framed);
  // The whole box takes the tap, including the empty space around the glyphs of a title.
  tap->behavior = quillon::HitTestBehavior::opaque;
  // Both values are captured by copy because the tap comes long after this call's references have
  // ended. Calling an empty std::function throws, hence the test before the call.
  tap->onTap = [select, id] {
    if (select) select(id);
  };
  auto cursor = std::make_shared<quillon::MouseRegion>(tap);
  cursor->cursor = quillon::SystemMouseCursor::click;
  return cursor;
}

quillon::ViewRef canvasHeader(const editor_ui::EditorLocalizations& t) {
  // White glyphs modulated by the gradient show the gradient itself.
  auto brand = std::make_shared<quillon::ShaderMask>(
      [](const quillon::Rect& bounds) {
        // The gradient is built from the bounds the mask passes in, corner to corner, so it spans
        // the word itself whatever its width turns out to be.
        return quillon::Gradient::linear({bounds.left, bounds.top}, {bounds.right, bounds.bottom},
                                         {style::color(0xFF6938EF), style::color(0xFF9B8AFB)});
      },
      canvasText("Acme", 18, 0xFFFFFFFF, 800));
  // The spacer takes the free width, which leaves the brand at the left and pushes the three links
  // to the right edge.
  return quillon::makeView<quillon::Row>(
      quillon::ViewList{brand, quillon::spacer(), canvasText(t.outputPreviewProduct(), 13, kWhite55),
                        canvasText(t.outputPreviewPricing(), 13, kWhite55),
                        canvasText(t.outputPreviewContact(), 13, kWhite55)},
      canvasFlex(20, quillon::CrossAxisAlignment::center));
}

// The three cards share the id "card", so a tap on one selects them as a group and outlines all
// three. The index goes into the key alone, giving "handoff-card-1" to "handoff-card-3", which
// keeps the siblings distinct.
quillon::ViewRef canvasPricingCard(const char* plan, const char* price, const std::string& badge,
                                   const TovikColors& colors, const std::string& selected, bool redlines,
                                   const SelectElement& select, int index) {
  auto face =
      style::box(quillon::makeView<quillon::Column>(
                     quillon::ViewList{canvasText(plan, 12, kWhite55), canvasText(price, 24, kNearWhite, 700),
                                       canvasText(badge, 11, colors.success, 700)},
                     canvasFlex(4)),
                 {.fill = 0x0DFFFFFF, .outline = 0x14FFFFFF, .radius = 12});
  face->padding = quillon::EdgeInsets::all(16);
  // Each card is wrapped in Expanded, so the three split the row evenly however long their texts
  // are.
  return quillon::makeView<quillon::Expanded>(
      canvasInspectable("card", selected, redlines, select, face, "handoff-card-" + std::to_string(index)));
}

quillon::ViewRef canvasMockDesign(const std::string& selected, bool redlines, const SelectElement& select,
                                  const editor_ui::EditorLocalizations& t, const TovikColors& colors) {
  auto button = style::box(
      quillon::makeView<quillon::Center>(canvasText(t.handoffCanvasStartFree(), 14, 0xFFFFFFFF, 600)),
      {.fill = 0xFF6938EF, .radius = 8});
  button->height = 40;
  // The height is fixed above, so the padding is horizontal only and Center places the label
  // vertically.
  button->padding = quillon::EdgeInsets::symmetric(22, 0);
  auto buttonRow = quillon::makeView<quillon::Row>(
      quillon::ViewList{canvasInspectable("cta", selected, redlines, select, button, "handoff-cta")},
      canvasFlex(0));
  // The column's spacing of 8 also applies on both sides of the 8 high empty box, so the gap
  // between the subtitle and the button is 8 + 8 + 8 = 24.
  auto hero = quillon::makeView<quillon::Column>(
      quillon::ViewList{
          canvasInspectable("title", selected, redlines, select,
                            canvasText(t.handoffCanvasDesignSpeedThought(), 26, kNearWhite, 700),
                            "handoff-title"),
          canvasInspectable("sub", selected, redlines, select,
                            canvasText(t.handoffCanvasGenerateProductionReadyInterfaces(), 14, kWhite55),
                            "handoff-sub"),
          quillon::makeView<quillon::SizedBox>(0.0, 8.0), buttonRow},
      canvasFlex(8));
  auto cards = quillon::makeView<quillon::Row>(
      quillon::ViewList{
          canvasPricingCard("Starter", "$0", t.handoffCanvasForeverFree(), colors, selected, redlines, select,
                            1),
          canvasPricingCard("Team", "$24", t.handoffCanvasPerSeatMo(), colors, selected, redlines, select, 2),
          canvasPricingCard("Scale", "$80", t.handoffCanvasBestValue(), colors, selected, redlines, select,
                            3)},
      canvasFlex(16));
  // Stretch gives the header and the cards row the full inner width, which the header's spacer and
  // the cards' Expanded need to share out.
  auto card = std::make_shared<quillon::Container>(quillon::makeView<quillon::Column>(
      quillon::ViewList{canvasHeader(t), hero, cards}, canvasFlex(28, quillon::CrossAxisAlignment::stretch)));
  quillon::BoxDecoration look;
  look.color = style::color(0xFF0E0826);
  look.borderRadius = quillon::BorderRadius::circular(16);
  look.boxShadow = {{quillon::Color(0x66000000), {0, 24}, 64, 0}};
  card->decoration = quillon::BoxDecorationPainter::of(look);
  card->width = 700;
  card->padding = quillon::EdgeInsets::all(32);
  return card;
}

}  // namespace

quillon::ViewRef canvasPane(const std::string& selected, bool redlines, SelectElement select,
                            const editor_ui::EditorLocalizations& t, const TovikColors& colors) {
  quillon::TextStyle mono;
  mono.fontFamily = "monospace";
  mono.fontSize = 12;
  mono.color = style::color(colors.textMuted);
  // The minimum main size lets the address pill shrink around its dot and text. At full size it
  // would compete with the toolbar's spacer for the width.
  quillon::FlexConfig tight = canvasFlex(6, quillon::CrossAxisAlignment::center);
  tight.mainAxisSize = quillon::MainAxisSize::min;
  auto address =
      style::box(quillon::makeView<quillon::Row>(
                     quillon::ViewList{style::label("◍", 12, colors.success),
                                       std::make_shared<quillon::Text>("acme-landing.tovik.site", mono)},
                     tight),
                 {.fill = colors.backgroundPage, .outline = colors.borderSoft, .radius = 6});
  address->padding = quillon::EdgeInsets::symmetric(10, 4);
  auto toolbar =
      style::box(quillon::makeView<quillon::Row>(
                     quillon::ViewList{address, quillon::spacer(), style::label("⌖", 13, colors.primary),
                                       style::label(t.handoffCanvasClickInspect(), 12, colors.textMuted),
                                       quillon::makeView<quillon::SizedBox>(8.0, 0.0),
                                       style::label("100%", 12, colors.textMuted)},
                     canvasFlex(6, quillon::CrossAxisAlignment::center)),
                 {.bottomLine = colors.borderSoft});
  toolbar->height = 44;
  toolbar->padding = quillon::EdgeInsets::symmetric(16, 0);
  // The padding lies inside the scroll view, so the 32 margin scrolls along with the design and
  // leaves room for its shadow.
  auto stage = quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::all(32),
      quillon::makeView<quillon::Center>(canvasMockDesign(selected, redlines, select, t, colors))));
  // Expanded bounds the stage to the height left under the 44 high toolbar. The scroll view needs
  // that bound to scroll, and the toolbar stays in place meanwhile.
  return quillon::makeView<quillon::ColoredBox>(
      style::color(colors.backgroundSurface),
      quillon::makeView<quillon::Column>(
          quillon::ViewList{toolbar, quillon::makeView<quillon::Expanded>(stage)},
          canvasFlex(0, quillon::CrossAxisAlignment::stretch)));
}

}  // namespace tovik::product_ui::handoff
