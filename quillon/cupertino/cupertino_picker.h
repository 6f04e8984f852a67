#pragma once

#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// An iOS-style wheel of items, each `itemExtent` tall, turned by dragging. On release the wheel
// runs on with the fling and settles with an item in the middle band; whenever the middle item
// changes, `onSelectedItemChanged` hears its index. With `looping` the items repeat endlessly.
// The picker fills the height it is given (216 when unbounded).
class CupertinoPicker : public StatefulView {
 public:
  CupertinoPicker(double itemExtent, ViewList children, KeyRef key = nullptr)
      : StatefulView(std::move(key)), itemExtent(itemExtent), children(std::move(children)) {}

  // Must be greater than zero.
  double itemExtent;
  ViewList children;
  // In place of `children`, for long wheels: `itemCount` items, each made as it comes into view.
  std::function<ViewRef(int index)> itemBuilder;
  int itemCount = 0;
  std::function<void(int index)> onSelectedItemChanged;
  bool looping = false;
  // The wheel's diameter against the picker's height.
  double diameterRatio = 1.07;
  // How tightly the items sit on the wheel: larger packs more of them in; at 1.45 the items in
  // the middle are one item height apart.
  double squeeze = 1.45;
  std::optional<Color> backgroundColor;
  // The item in the middle when first shown; a later change moves the wheel there.
  int selectedItem = 0;
  // No: the wheel ignores drags (the picker is shown but takes no input).
  bool enabled = true;

  static constexpr double kDefaultHeight = 216;
  std::unique_ptr<State> createState() const override;
};

// The item a wheel at `offset` pixels shows in the middle, as an index into `count` items.
int cupertinoPickerItemAt(double offset, double itemExtent, int count, bool looping);

}  // namespace quillon
