#pragma once

#include <string>

#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// The swatch drawn in the gap before a colour literal, over a checkerboard so that translucent
// colours show; a literal that is no colour shows a broken-colour mark instead of a fill.
class ColorSwatch : public quillon::StatelessView {
 public:
  static constexpr std::uint32_t kBrokenMarkColor = 0xFF888888;
  ColorSwatch(std::string literal, double size, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), literal(std::move(literal)), size(size) {}
  std::string literal;
  double size;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "ColorSwatch"; }
};

}  // namespace tovik::editor
