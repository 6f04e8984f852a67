#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// A spinning arc that says work is under way, or an arc of the completed fraction; 36 logical pixels square, in the theme's primary
// colour unless a colour is given.
class CircularProgressIndicator : public StatefulView {
 public:
  explicit CircularProgressIndicator(std::optional<Color> color = std::nullopt, double strokeWidth = 4,
                                     KeyRef key = nullptr)
      : StatefulView(std::move(key)), color(color), strokeWidth(strokeWidth) {}
  std::optional<Color> color;
  double strokeWidth;
  // The completed fraction, 0 to 1, drawn as an arc from the top; absent: it spins without end.
  std::optional<double> value;
  std::unique_ptr<State> createState() const override;
  std::string typeName() const override { return "CircularProgressIndicator"; }
};

}  // namespace quillon
