#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/text_style.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A material-style badge over its child: a small dot, or a pill holding a short label (a count).
class Badge : public StatelessView {
 public:
  explicit Badge(ViewRef child = nullptr, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  // Null: the badge is a small dot.
  ViewRef label;
  std::optional<Color> backgroundColor;
  std::optional<Color> textColor;
  std::optional<TextStyle> textStyle;
  std::optional<EdgeInsets> padding;
  // Where on the child the badge sits; absent: the top end corner.
  std::optional<Alignment> alignment;
  // Moves the badge from that place.
  std::optional<Offset> offset;
  bool isLabelVisible = true;
  std::optional<double> largeSize;
  std::optional<double> smallSize;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kLargeSize = 16.0;
  static constexpr double kSmallSize = 6.0;
};

}  // namespace quillon
