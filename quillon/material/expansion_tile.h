#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/material/list_tile.h"
#include "quillon/rendering/render_flex.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// A list tile that opens and closes the views below it when its header is tapped. It keeps its
// own open or closed state; the children are built only while open, unless `maintainState`
// keeps them (hidden) while closed.
class ExpansionTile : public StatefulView {
 public:
  ExpansionTile(ViewRef title, ViewList children, KeyRef key = nullptr)
      : StatefulView(std::move(key)), title(std::move(title)), children(std::move(children)) {}

  ViewRef title;
  ViewList children;
  ViewRef leading, subtitle;
  // Absent: a chevron that turns as the tile opens.
  ViewRef trailing;
  bool initiallyExpanded = false;
  bool maintainState = false;
  std::optional<EdgeInsets> tilePadding, childrenPadding;
  std::optional<CrossAxisAlignment> expandedCrossAxisAlignment;
  std::optional<Alignment> expandedAlignment;
  std::optional<Color> backgroundColor, collapsedBackgroundColor;
  std::optional<Color> textColor, collapsedTextColor, iconColor, collapsedIconColor;
  std::optional<ButtonShape> shape, collapsedShape;
  std::optional<Clip> clipBehavior;
  std::optional<bool> dense;
  std::optional<VisualDensity> visualDensity;
  std::optional<bool> enableFeedback;

  std::unique_ptr<State> createState() const override;
};

// The state of an expansion tile, for those who drive it from outside.
class ExpansionTileState : public StateOf<ExpansionTile> {
 public:
  bool isExpanded() const { return expanded_; }
  void toggle();

 protected:
  bool expanded_ = false;
};

}  // namespace quillon
