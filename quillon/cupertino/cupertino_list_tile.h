#pragma once

#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// An iOS-style row of a list: a leading view, a title with an optional subtitle, additional
// information at the end, and a trailing view; it shows its activated colour while pressed.
class CupertinoListTile : public StatefulView {
 public:
  explicit CupertinoListTile(ViewRef title, KeyRef key = nullptr)
      : StatefulView(std::move(key)), title(std::move(title)) {}

  ViewRef title;
  ViewRef subtitle, leading, trailing, additionalInfo;
  std::function<void()> onTap;
  std::optional<EdgeInsets> padding;
  std::optional<Color> backgroundColor, backgroundColorActivated;

  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
