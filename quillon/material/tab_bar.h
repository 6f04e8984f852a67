#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/material/preferred_size.h"
#include "quillon/painting/text_style.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

enum class TabAlignment { start, startOffset, center, fill };

// The material-style row of tabs that follows the nearest default tab controller: a tap on a
// tab selects it, and a line under the selected tab marks it.
class TabBar : public StatelessView, public PreferredSizeView {
 public:
  explicit TabBar(ViewList tabs, KeyRef key = nullptr)
      : StatelessView(std::move(key)), tabs(std::move(tabs)) {}
  ViewList tabs;
  bool isScrollable = false;
  std::optional<Color> indicatorColor;
  double indicatorWeight = 2.0;
  std::optional<Color> labelColor;
  std::optional<Color> unselectedLabelColor;
  std::optional<Color> dividerColor;
  std::optional<double> dividerHeight;
  // Absent: fill for a fixed bar, start offset for a scrollable one.
  std::optional<TabAlignment> tabAlignment;
  std::optional<EdgeInsets> padding;
  std::optional<EdgeInsets> labelPadding;
  std::optional<TextStyle> labelStyle;
  std::optional<TextStyle> unselectedLabelStyle;
  Size preferredSize() const override;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kTabHeight = 46.0;
};

}  // namespace quillon
