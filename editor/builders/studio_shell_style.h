/*
 * Shared helpers that turn plain ARGB numbers, sizes and strings into text views and decorated
 * containers. The box helper passes its look through the decoration helper, and every colour goes
 * through the one conversion function.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/layout/container.h"
#include "quillon/layout/decoration.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/views/text_views.h"

// Small builders the studio's native views share: palette colours, one-line labels and boxes.
namespace tovik::editor::studio_style {

inline quillon::Color color(std::uint32_t argb) { return quillon::Color(argb); }

// Cuts long text with an ellipsis instead of wrapping, so a label keeps its row one line high.
inline quillon::ViewRef label(std::string text, double size, std::uint32_t argb, bool bold = false) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = color(argb);
  if (bold) style.fontWeight = quillon::FontWeight::bold();
  auto view = std::make_shared<quillon::Text>(std::move(text), style);
  view->maxLines = 1;
  view->overflow = quillon::TextOverflow::ellipsis;
  view->softWrap = false;
  return view;
}

// Unlike a label it sets no line limit, overflow or wrap rule, which suits messages of unknown
// length.
inline quillon::ViewRef paragraph(std::string text, double size, std::uint32_t argb) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = color(argb);
  style.height = 1.4;
  return std::make_shared<quillon::Text>(std::move(text), style);
}

// A box filled with `fill`, with an optional outline or bottom line and corner radius.
struct BoxLook {
  // An empty optional leaves that part undrawn; one lineWidth serves the outline and both lines.
  std::optional<std::uint32_t> fill;
  std::optional<std::uint32_t> outline;
  std::optional<std::uint32_t> bottomLine;
  std::optional<std::uint32_t> topLine;
  double radius = 0;
  double lineWidth = 1;
};

inline quillon::DecorationRef decoration(const BoxLook& look) {
  quillon::BoxDecoration d;
  if (look.fill) d.color = color(*look.fill);
  if (look.outline) d.border = quillon::Border::all({color(*look.outline), look.lineWidth});
  // A top or bottom line replaces the outline rather than adding to it: with outline and
  // bottomLine both set, only the bottom line remains.
  if (look.bottomLine || look.topLine) {
    quillon::Border border;
    if (look.bottomLine) border.bottom = {color(*look.bottomLine), look.lineWidth};
    if (look.topLine) border.top = {color(*look.topLine), look.lineWidth};
    d.border = border;
  }
  if (look.radius > 0) d.borderRadius = quillon::BorderRadius::circular(look.radius);
  return quillon::BoxDecorationPainter::of(d);
}

// Returned as a Container, not a plain view, so callers can still set its padding.
inline std::shared_ptr<quillon::Container> box(quillon::ViewRef child, const BoxLook& look) {
  auto c = std::make_shared<quillon::Container>(std::move(child));
  c->decoration = decoration(look);
  return c;
}

}  // namespace tovik::editor::studio_style
