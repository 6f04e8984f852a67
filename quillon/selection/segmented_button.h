#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/text_style.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

struct ButtonSegment {
  std::string value;
  ViewRef label;
};

// What a segment looks like when it is selected or not; absent parts keep the defaults.
struct SegmentedButtonStyle {
  struct Look {
    std::optional<Color> backgroundColor, foregroundColor;
    bool operator==(const Look&) const = default;
  };
  Look selected, unselected;
  std::optional<BorderSide> side;
  std::optional<EdgeInsets> padding;
  std::optional<TextStyle> textStyle;
  std::optional<BorderRadius> borderRadius;
  bool operator==(const SegmentedButtonStyle&) const = default;
};

// A row of segments over text values. A tap chooses a segment (or, with multiple selection,
// adds or removes it); the last selected segment cannot be removed. The new selection keeps its
// order: what was selected first, then what was added.
class SegmentedButton : public StatelessView {
 public:
  SegmentedButton(std::vector<ButtonSegment> segments, std::vector<std::string> selected, KeyRef key = nullptr)
      : StatelessView(std::move(key)), segments(std::move(segments)), selected(std::move(selected)) {}
  std::vector<ButtonSegment> segments;
  std::vector<std::string> selected;
  bool multiSelectionEnabled = false;
  bool showSelectedIcon = true;
  std::function<void(const std::vector<std::string>&)> onSelectionChanged;
  SegmentedButtonStyle style;

  bool isSelected(const std::string& value) const;
  // The selection after a tap on the segment, or none when the tap changes nothing.
  std::optional<std::vector<std::string>> selectionAfterTap(const std::string& value) const;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
