#pragma once

#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/theme/button_shape.h"
#include "quillon/theme/visual_density.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// Where leading and trailing sit against the title: `threeLine` at the top for three-line
// tiles and centred otherwise, `titleHeight` at the top for tiles taller than 72 and centred
// otherwise, or always at the top, the centre or the bottom.
enum class ListTileTitleAlignment { threeLine, titleHeight, top, center, bottom };

// The side a list tile's control goes: before or after the title, or where the platform puts it.
enum class ListTileControlAffinity { leading, trailing, platform };

// A material-style row of a list: an optional leading view, a title with an optional subtitle,
// an optional trailing view, at the height of one, two or three lines of text.
class ListTile : public StatelessView {
 public:
  explicit ListTile(KeyRef key = nullptr) : StatelessView(std::move(key)) {}

  ViewRef leading, title, subtitle, trailing;
  bool isThreeLine = false;
  std::optional<bool> dense;
  std::optional<VisualDensity> visualDensity;
  std::optional<ButtonShape> shape;
  std::optional<Color> selectedColor, iconColor, textColor;
  std::optional<EdgeInsets> contentPadding;
  bool enabled = true;
  bool selected = false;
  std::function<void()> onTap, onLongPress;
  std::optional<Color> tileColor, selectedTileColor;
  std::optional<ListTileTitleAlignment> titleAlignment;
  std::optional<double> horizontalTitleGap, minVerticalPadding, minLeadingWidth;
  std::optional<bool> enableFeedback;

  // The least height of the tile for its lines, density and denseness.
  double minimumHeight(const VisualDensity& themeDensity) const;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
