#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/theme/cupertino_dynamic_color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// An iOS-style group of rows: an optional header and footer around rows on the grouped
// secondary background, parted by hairline separators, on the grouped system background.
class CupertinoListSection : public StatelessView {
 public:
  explicit CupertinoListSection(std::optional<ViewList> children, KeyRef key = nullptr)
      : StatelessView(std::move(key)), children(std::move(children)) {}

  // None: a section without rows (header and footer only).
  std::optional<ViewList> children;
  ViewRef header, footer;
  // Absent: the grouped system background for the brightness in effect.
  std::optional<Color> backgroundColor;
  std::optional<Color> separatorColor;
  EdgeInsets margin = EdgeInsets::zero();

  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
