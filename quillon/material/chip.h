#pragma once

#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/text_style.h"
#include "quillon/theme/button_shape.h"
#include "quillon/theme/visual_density.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

enum class ChipKind { plain, action, input, filter, choice };

// A material-style chip: a compact rounded label with an optional avatar and delete button.
// What a tap does depends on the kind: an action chip presses, an input chip presses and
// proposes the other selection, filter and choice chips propose the other selection. The chip
// never changes `selected` itself.
class Chip : public StatefulView {
 public:
  explicit Chip(ViewRef label, KeyRef key = nullptr)
      : Chip(ChipKind::plain, std::move(label), std::move(key)) {}

  ChipKind kind;
  ViewRef label;
  ViewRef avatar;
  // Shown only with onDeleted; absent: a small cross.
  ViewRef deleteIcon;
  std::function<void()> onDeleted;
  std::function<void()> onPressed;
  std::function<void(bool selected)> onSelected;
  bool selected = false;
  // Filter and choice chips show a check mark in place of the avatar while selected.
  bool showCheckmark = true;
  std::optional<Color> backgroundColor, shadowColor, surfaceTintColor, selectedColor, disabledColor,
      checkmarkColor;
  std::optional<ButtonShape> shape;
  std::optional<BorderSide> side;
  std::optional<EdgeInsets> padding, labelPadding;
  std::optional<double> elevation, pressElevation;
  std::optional<VisualDensity> visualDensity;
  std::optional<TextStyle> labelStyle;

  // Whether a tap does anything and the chip is drawn enabled.
  bool isEnabled() const;
  // Whether the chip takes taps at all.
  bool isTappable() const;
  std::unique_ptr<State> createState() const override;

 protected:
  Chip(ChipKind kind, ViewRef label, KeyRef key)
      : StatefulView(std::move(key)), kind(kind), label(std::move(label)) {}
};

class ActionChip : public Chip {
 public:
  explicit ActionChip(ViewRef label, KeyRef key = nullptr)
      : Chip(ChipKind::action, std::move(label), std::move(key)) {}
};

class InputChip : public Chip {
 public:
  explicit InputChip(ViewRef label, KeyRef key = nullptr)
      : Chip(ChipKind::input, std::move(label), std::move(key)) {}
};

class FilterChip : public Chip {
 public:
  explicit FilterChip(ViewRef label, KeyRef key = nullptr)
      : Chip(ChipKind::filter, std::move(label), std::move(key)) {}
};

class ChoiceChip : public Chip {
 public:
  explicit ChoiceChip(ViewRef label, KeyRef key = nullptr)
      : Chip(ChipKind::choice, std::move(label), std::move(key)) {}
};

}  // namespace quillon
