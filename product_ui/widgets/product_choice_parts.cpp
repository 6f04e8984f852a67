/*
 * Builds the selectable pieces used for picking one option: flat segments, the framed row that
 * holds them, and outlined chips. Nothing here remembers a selection; the caller passes the
 * selected flag, changes its own state in the tap handler and builds again. The new flag then
 * gives the face another decoration, which it fades to over 150 ms.
 */
#include "product_ui/widgets/product_choice_parts.h"

#include <chrono>

#include "editor/builders/studio_shell_style.h"
#include "product_ui/widgets/product_page_parts.h"
#include "quillon/foundation/key.h"
#include "quillon/transitions/animated_container.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui::choice_parts {
namespace {

namespace style = editor::studio_style;

// Opaque hit testing matters for unselected segments, whose fill is fully transparent: the padding
// around the label should take taps too.
quillon::ViewRef tappable(quillon::ViewRef face, std::function<void()> onTap, const std::string& key) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(face), quillon::makeValueKey(key));
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = std::move(onTap);
  return detector;
}

// The weight is the same whether selected or not, so a label keeps its width when the selection
// moves.
quillon::ViewRef smallLabel(const std::string& label, std::uint32_t argb) {
  quillon::TextStyle text = page_parts::textStyle(12, argb);
  text.fontWeight = quillon::FontWeight{600};
  return std::make_shared<quillon::Text>(label, text);
}

}  // namespace

// The label's colour is part of the child and switches at once; only the fill behind it fades.
quillon::ViewRef segment(const project::TovikColors& colors, const std::string& label, bool selected,
                         std::function<void()> onTap, const std::string& key) {
  auto face = std::make_shared<quillon::AnimatedContainer>(
      smallLabel(label, selected ? colors.primary : colors.textMuted));
  face->duration = std::chrono::milliseconds(150);
  face->height = 30;
  face->alignment = quillon::Alignment::center();
  face->padding = quillon::EdgeInsets::symmetric(14, 0);
  quillon::BoxDecoration decoration;
  // Zero is fully transparent, so the row's own surface shows through an unselected segment.
  decoration.color = selected ? style::color(colors.backgroundActive) : quillon::Color(0);
  decoration.borderRadius = quillon::BorderRadius::circular(6);
  face->decoration = decoration;
  return tappable(face, std::move(onTap), key);
}

// The row shrinks to its segments, and with padding 3 around 30-high segments its content and
// padding come to 36. The outer radius of 8 is larger than a segment's 6, so the corners follow
// each other.
quillon::ViewRef segmentedRow(const project::TovikColors& colors, quillon::ViewList segments) {
  quillon::FlexConfig row;
  row.spacing = 2;
  row.mainAxisSize = quillon::MainAxisSize::min;
  auto box = style::box(quillon::makeView<quillon::Row>(std::move(segments), row),
                        {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 8});
  box->padding = quillon::EdgeInsets::all(3);
  return box;
}

// Unlike a segment, a chip stands alone, so it has its own fill and border in both states. The
// border is 1 thick either way, and selecting a chip does not shift its neighbours.
quillon::ViewRef chip(const project::TovikColors& colors, const std::string& label, bool selected,
                      std::function<void()> onTap, const std::string& key) {
  auto face = std::make_shared<quillon::AnimatedContainer>(
      smallLabel(label, selected ? colors.primary : colors.textSecondary));
  face->duration = std::chrono::milliseconds(150);
  face->height = 32;
  face->alignment = quillon::Alignment::center();
  face->padding = quillon::EdgeInsets::symmetric(14, 0);
  quillon::BoxDecoration decoration;
  decoration.color = style::color(selected ? colors.primarySoft : colors.backgroundSurface);
  decoration.border = quillon::Border::all({style::color(selected ? colors.primary : colors.borderSoft), 1});
  // Half of the height of 32, which gives fully round ends; change both together.
  decoration.borderRadius = quillon::BorderRadius::circular(16);
  face->decoration = decoration;
  return tappable(face, std::move(onTap), key);
}

}  // namespace tovik::product_ui::choice_parts
