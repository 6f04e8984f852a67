#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/views/inherited_view.h"

namespace quillon {

struct IconThemeData {
  std::optional<Color> color;
  std::optional<double> size;
  std::optional<double> opacity;

  // What icons use when nothing encloses them.
  static IconThemeData fallback() { return {Color(0xDD000000), 24.0, 1.0}; }
  // This data with every field `other` sets taken from `other`.
  IconThemeData merge(const IconThemeData& other) const {
    return {other.color ? other.color : color, other.size ? other.size : size, other.opacity ? other.opacity : opacity};
  }
  bool operator==(const IconThemeData&) const = default;
};

// The colour, size and opacity of the icons below it.
class IconTheme : public InheritedView {
 public:
  IconTheme(IconThemeData data, ViewRef child, KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), data(data) {}
  IconThemeData data;
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const IconTheme&>(old).data != data;
  }
  // The enclosing data laid over the fallback, so every field is set.
  static IconThemeData of(BuildContext& context);
  // An icon theme of the enclosing data with `data`'s fields laid over it.
  static ViewRef merge(BuildContext& context, const IconThemeData& data, ViewRef child);
};

}  // namespace quillon
