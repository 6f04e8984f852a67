#pragma once

#include <optional>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/text_style.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/view.h"

namespace quillon {

// The line around or under a decorated field.
struct InputBorder {
  enum class Kind { none, underline, outline };
  Kind kind = Kind::underline;
  BorderSide borderSide;
  BorderRadius borderRadius;
  // The room left each side of a floating label in an outline's top edge.
  double gapPadding = 4;

  static InputBorder none() { return {Kind::none, BorderSide::none(), {}, 4}; }
  static InputBorder underline(BorderSide side = {}) { return {Kind::underline, side, {}, 4}; }
  static InputBorder outline(BorderSide side = {}, BorderRadius radius = BorderRadius::circular(4)) {
    return {Kind::outline, side, radius, 4};
  }
  bool operator==(const InputBorder&) const = default;
};

enum class FloatingLabelBehavior { never, always, automatic };
enum class FloatingLabelAlignment { start, center };

// What a decorated field shows around its text: label, hint, helper or error line, prefix and
// suffix, counter, border and fill. Unset settings take the theme's, then the defaults.
struct InputDecoration {
  ViewRef icon;
  std::optional<Color> iconColor;
  ViewRef label;
  std::optional<std::string> labelText;
  std::optional<TextStyle> labelStyle, floatingLabelStyle;
  ViewRef helper;
  std::optional<std::string> helperText;
  std::optional<TextStyle> helperStyle;
  std::optional<int> helperMaxLines;
  ViewRef hint;
  std::optional<std::string> hintText;
  std::optional<TextStyle> hintStyle;
  std::optional<int> hintMaxLines;
  ViewRef error;
  std::optional<std::string> errorText;
  std::optional<TextStyle> errorStyle;
  std::optional<int> errorMaxLines;
  std::optional<FloatingLabelBehavior> floatingLabelBehavior;
  std::optional<FloatingLabelAlignment> floatingLabelAlignment;
  // Collapsed: the bare text with no padding, border or label room.
  bool isCollapsed = false;
  std::optional<bool> isDense;
  std::optional<EdgeInsets> contentPadding;
  ViewRef prefixIcon;
  std::optional<Color> prefixIconColor;
  ViewRef prefix;
  std::optional<std::string> prefixText;
  std::optional<TextStyle> prefixStyle;
  ViewRef suffixIcon;
  std::optional<Color> suffixIconColor;
  ViewRef suffix;
  std::optional<std::string> suffixText;
  std::optional<TextStyle> suffixStyle;
  ViewRef counter;
  std::optional<std::string> counterText;
  std::optional<TextStyle> counterStyle;
  std::optional<bool> filled;
  std::optional<Color> fillColor, focusColor, hoverColor;
  std::optional<InputBorder> border, enabledBorder, focusedBorder, errorBorder, focusedErrorBorder,
      disabledBorder;
  bool enabled = true;
  std::optional<BoxConstraints> constraints;
  std::optional<bool> alignLabelWithHint;

  bool hasError() const { return errorText.has_value() || error != nullptr; }
};

// The decoration's settings once the theme and the defaults are applied, for the field's state.
struct ResolvedInputDecoration {
  InputBorder border;
  EdgeInsets contentPadding;
  bool filled = false;
  Color fillColor;
  bool floatLabel = false;
  TextStyle labelStyle, hintStyle, helperStyle, errorStyle, counterStyle;
  Color iconColor;
};

// Decorates `child` (the editable text) with `decoration`.
class InputDecorator : public StatelessView {
 public:
  InputDecorator(InputDecoration decoration, ViewRef child, KeyRef key = nullptr)
      : StatelessView(std::move(key)), decoration(std::move(decoration)), child(std::move(child)) {}
  InputDecoration decoration;
  ViewRef child;
  // The style of the text, for the line height and the hint's default style.
  std::optional<TextStyle> baseStyle;
  TextAlign textAlign = TextAlign::start;
  // -1 top, 0 centre, 1 bottom of the room the field is given.
  std::optional<double> textAlignVertical;
  bool isFocused = false;
  bool isHovering = false;
  // The field holds no text: the hint shows, and an automatic label rests in the text's place.
  bool isEmpty = true;
  // Yes: the field fills the height it is given.
  bool expands = false;

  ViewRef build(BuildContext& context) const override;

  // The settings in effect for the state described by the flags.
  static ResolvedInputDecoration resolve(const InputDecoration& decoration, BuildContext& context, bool isFocused,
                                         bool isEmpty);
};

// The defaults of the decorated field, written once.
namespace input_decorator_defaults {
// Left and right padding of a filled or outlined field; an underlined one has none.
inline constexpr double kHorizontalPadding = 12;
inline constexpr double kVerticalPadding = 16;
inline constexpr double kDenseVerticalPadding = 8;
// An underlined field with a label resting inside: label above, text below.
inline constexpr double kLabelledTopPadding = 8;
inline constexpr double kLabelledBottomPadding = 8;
inline constexpr double kSubtextTopPadding = 4;
inline constexpr double kSubtextHorizontalPadding = 16;
inline constexpr double kIconGap = 16;
inline constexpr double kAffixIconSize = 48;
inline constexpr double kEnabledBorderWidth = 1;
inline constexpr double kFocusedBorderWidth = 2;
}  // namespace input_decorator_defaults

}  // namespace quillon
