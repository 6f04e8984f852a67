#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// Where a slider's value sits on its track and which value a track position means. Values
// outside the range are drawn at the nearer end; a range whose minimum is not below its
// maximum draws the thumb at the start and takes no input.
struct SliderTrack {
  double min = 0, max = 1;
  std::optional<int> divisions;
  double inset = 0;
  double width = 0;

  bool usable() const { return max > min && width > 2 * inset; }
  double fractionOf(double value) const;
  double xOf(double value) const;
  double valueAt(double x) const;
  // The value one arrow key press moves `value` to: the next division, or `share` of the range
  // without divisions; kept inside the range.
  double stepFrom(double value, int direction, double share) const;
};

// A material-style slider; it takes the width it is given (a default width when unbounded).
class Slider : public StatelessView {
 public:
  explicit Slider(double value, KeyRef key = nullptr) : StatelessView(std::move(key)), value(value) {}
  double value = 0, min = 0, max = 1;
  std::optional<int> divisions;
  std::optional<std::string> label;
  std::function<void(double)> onChanged;
  std::optional<Color> activeColor, inactiveColor, thumbColor, secondaryActiveColor;
  std::optional<double> secondaryTrackValue;
  ViewRef build(BuildContext& context) const override;
};

// The iOS-style slider.
class CupertinoSlider : public StatelessView {
 public:
  explicit CupertinoSlider(double value, KeyRef key = nullptr) : StatelessView(std::move(key)), value(value) {}
  double value = 0, min = 0, max = 1;
  std::optional<int> divisions;
  std::function<void(double)> onChanged;
  std::optional<Color> activeColor;
  Color thumbColor = colors::white;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
