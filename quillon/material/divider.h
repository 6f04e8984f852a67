#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A thin horizontal rule in a box `height` tall, inset at its start and end.
class Divider : public StatelessView {
 public:
  explicit Divider(KeyRef key = nullptr) : StatelessView(std::move(key)) {}
  std::optional<double> height;
  std::optional<double> thickness;
  std::optional<double> indent;
  std::optional<double> endIndent;
  std::optional<Color> color;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kDefaultSpace = 16.0;
};

// A thin vertical rule in a box `width` wide, inset at its top and bottom.
class VerticalDivider : public StatelessView {
 public:
  explicit VerticalDivider(KeyRef key = nullptr) : StatelessView(std::move(key)) {}
  std::optional<double> width;
  std::optional<double> thickness;
  std::optional<double> indent;
  std::optional<double> endIndent;
  std::optional<Color> color;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
