#pragma once

#include <optional>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/material/preferred_size.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// The iOS-style bar at the top of a page: a leading view, a centred middle and a trailing view
// over a hairline. Without a leading view it shows a back button when its route can go back,
// labelled with the previous page's title.
class CupertinoNavigationBar : public StatelessView, public PreferredSizeView {
 public:
  explicit CupertinoNavigationBar(KeyRef key = nullptr) : StatelessView(std::move(key)) {}
  ViewRef leading;
  ViewRef middle;
  ViewRef trailing;
  std::optional<Color> backgroundColor;
  bool automaticallyImplyLeading = true;
  bool automaticallyImplyMiddle = true;
  std::optional<std::string> previousPageTitle;
  Size preferredSize() const override { return {kInfinity, kBarHeight}; }
  ViewRef build(BuildContext& context) const override;

  static constexpr double kBarHeight = 44.0;
  // The bar's bottom hairline: black at 30% opacity.
  static constexpr Color kBorderColor{0x4D000000};
};

}  // namespace quillon
