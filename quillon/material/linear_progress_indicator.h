#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// A bar that fills with the completed fraction of a piece of work, or, without a value,
// sweeps along its track without end.
class LinearProgressIndicator : public StatefulView {
 public:
  explicit LinearProgressIndicator(KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  // The completed fraction, 0 to 1; absent: no end is known.
  std::optional<double> value;
  std::optional<Color> color;
  std::optional<Color> backgroundColor;
  std::optional<double> minHeight;
  std::optional<BorderRadius> borderRadius;
  std::unique_ptr<State> createState() const override;
  std::string typeName() const override { return "LinearProgressIndicator"; }

  static constexpr double kDefaultHeight = 4.0;
};

}  // namespace quillon
