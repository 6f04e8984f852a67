/*
 * Draws text on a round badge by giving a square box a corner radius of half its side.
 */
#include "product_ui/widgets/letter_avatar.h"

#include "editor/builders/studio_shell_style.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {

quillon::ViewRef letterAvatar(const std::string& text, std::uint32_t argb, double diameter) {
  auto label = std::make_shared<quillon::Text>(text);
  // A diameter of 40 gives a font size of 16.8 and a corner radius of 20. The text is not
  // shortened here, so the caller picks the letters.
  label->style.fontSize = diameter * 0.42;
  label->style.fontWeight = quillon::FontWeight{600};
  label->style.color = quillon::Color(0xFFFFFFFF);
  auto circle = editor::studio_style::box(quillon::makeView<quillon::Center>(label),
                                          {.fill = argb, .radius = diameter / 2});
  return quillon::makeView<quillon::SizedBox>(diameter, diameter, circle);
}

}  // namespace tovik::product_ui
