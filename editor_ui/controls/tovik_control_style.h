/*
 * Builds single-line text and decorated containers from plain sizes and 0xAARRGGBB colours. A
 * caller makes a style with textStyle, passes it to label and may hand the result to box as its
 * child, where decoration turns the BoxLook into something a Container can paint. No state is
 * kept, and label and box return the concrete view type, so the caller can still set alignment,
 * width or height on the result.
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

// What the studio's own controls share: one-line labels in the interface or "monospace" face
// and boxes filled, outlined and rounded from palette colours.
namespace tovik::editor_ui::control_style {

inline quillon::TextStyle textStyle(double size, std::uint32_t argb, int weight = 400,
                                    bool monospace = false) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = quillon::Color(argb);
  style.fontWeight = quillon::FontWeight(weight);
  if (monospace) style.fontFamily = "monospace";
  return style;
}

inline std::shared_ptr<quillon::Text> label(std::string text, const quillon::TextStyle& style) {
  auto view = std::make_shared<quillon::Text>(std::move(text), style);
  view->maxLines = 1;
  view->overflow = quillon::TextOverflow::ellipsis;
  view->softWrap = false;
  return view;
}

// A part left unset keeps the BoxDecoration default. A fill of 0x00000000 counts as set, so it is
// still assigned.
struct BoxLook {
  std::optional<std::uint32_t> fill;
  std::optional<std::uint32_t> outline;
  std::optional<quillon::BorderRadius> radius;
};

inline quillon::DecorationRef decoration(const BoxLook& look) {
  quillon::BoxDecoration d;
  if (look.fill) d.color = quillon::Color(*look.fill);
  // The 1 is the width of the outline, the same on all four sides.
  if (look.outline) d.border = quillon::Border::all({quillon::Color(*look.outline), 1});
  if (look.radius) d.borderRadius = *look.radius;
  return quillon::BoxDecorationPainter::of(d);
}

inline std::shared_ptr<quillon::Container> box(quillon::ViewRef child, const BoxLook& look) {
  auto c = std::make_shared<quillon::Container>(std::move(child));
  c->decoration = decoration(look);
  return c;
}

}  // namespace tovik::editor_ui::control_style
