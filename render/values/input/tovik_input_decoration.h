/*
 * Plain data types that describe a text field: the keyboard and editing choices, its locale and
 * borders, and the decoration that gathers most of the visual settings. Nothing here computes or
 * validates; the types only carry values between the code that fills them and the code that reads
 * them. Most decoration fields are optionals or nullable slots, so a reader can tell a value that
 * was never given from one that equals a default. The small structs compare member by member.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/rendering/box_constraints.h"
#include "render/values/text/tovik_text_style.h"
#include "render/values/words/tovik_motion_words.h"

namespace tovik::language {
// A forward declaration is enough because a shared_ptr may be held and copied while its target
// type is incomplete. Code that looks inside a slot must include the full definition.
class TovikElement;
}

namespace tovik::render {

enum class TovikTextInputKind {
  text,
  multiline,
  number,
  phone,
  datetime,
  emailAddress,
  url,
  visiblePassword,
  name,
  streetAddress,
  none,
  webSearch,
  twitter,
};

// The two flags are stored whatever the kind is, and equality counts them: a text type with
// isDecimal set differs from a default one.
struct TovikTextInputType {
  TovikTextInputKind kind = TovikTextInputKind::text;
  bool isSigned = false;
  bool isDecimal = false;
  bool operator==(const TovikTextInputType&) const = default;
};

enum class TovikTextInputAction {
  none,
  unspecified,
  go,
  search,
  send,
  next,
  previous,
  // The suffix is needed because "continue" is a C++ keyword.
  continueAction,
  join,
  route,
  emergencyCall,
  newline,
  done,
};
enum class TovikTextCapitalization { words, sentences, characters, none };
enum class TovikSmartQuotesType { disabled, enabled };
enum class TovikSmartDashesType { disabled, enabled };
enum class TovikMaxLengthEnforcement { enforced, truncateAfterCompositionEnds, none };
enum class TovikAutovalidateMode { always, onUserInteraction, onUnfocus, disabled };
enum class TovikBoxWidthStyle { tight, max };
enum class TovikBoxHeightStyle {
  tight,
  max,
  includeLineSpacingMiddle,
  includeLineSpacingTop,
  includeLineSpacingBottom,
  strut
};
enum class TovikFloatingLabelBehavior { never, always, automatic };
enum class TovikFloatingLabelAlignment { center, start };

// An absent countryCode and an empty one compare as different locales, so keep the optional unset
// when there is no country.
struct TovikLocale {
  std::string languageCode;
  std::optional<std::string> countryCode;
  bool operator==(const TovikLocale&) const = default;
};

// No border, an underline or an outline around a text field.
struct TovikInputBorder {
  enum class Kind { none, underline, outline };
  // With Kind::none the side, radius and gap keep their values and still take part in equality.
  Kind kind = Kind::none;
  quillon::BorderSide borderSide;
  quillon::BorderRadius borderRadius;
  double gapPadding = 4;
  bool operator==(const TovikInputBorder&) const = default;
};

// The decoration of a text field. Slots hold the owner's child element to build there.
struct TovikInputDecoration {
  using Slot = std::shared_ptr<language::TovikElement>;
  // A plain flag, separate from the optional isCollapsed further down; setting one leaves the
  // other as it was.
  bool collapsed = false;
  std::optional<std::string> hintText;
  std::optional<TovikTextStyle> hintStyle;
  // Copying a decoration shares this element with the copy instead of cloning it. The slot and
  // hintText can both be set; the struct ranks neither above the other.
  Slot hint;
  std::optional<quillon::TextDirection> hintTextDirection;
  std::optional<int> hintMaxLines;
  std::optional<double> hintFadeDurationMilliseconds;
  bool maintainHintSize = true;
  // Unset differs from a border of Kind::none: the first says nothing about the border, the second
  // states that there is none.
  std::optional<TovikInputBorder> border;
  // Three states: unset, true and false. Test has_value() before reading it as a bool.
  std::optional<bool> filled;
  std::optional<quillon::Color> fillColor, focusColor, hoverColor;
  bool enabled = true;
  std::optional<quillon::BoxConstraints> constraints;
  Slot icon;
  std::optional<quillon::Color> iconColor;
  Slot label;
  std::optional<std::string> labelText;
  std::optional<TovikTextStyle> labelStyle, floatingLabelStyle;
  Slot helper;
  std::optional<std::string> helperText;
  std::optional<TovikTextStyle> helperStyle;
  std::optional<int> helperMaxLines;
  Slot error;
  std::optional<std::string> errorText;
  std::optional<TovikTextStyle> errorStyle;
  std::optional<int> errorMaxLines;
  std::optional<TovikFloatingLabelBehavior> floatingLabelBehavior;
  std::optional<TovikFloatingLabelAlignment> floatingLabelAlignment;
  std::optional<bool> isCollapsed, isDense;
  std::optional<quillon::EdgeInsets> contentPadding;
  Slot prefixIcon;
  std::optional<quillon::BoxConstraints> prefixIconConstraints;
  std::optional<quillon::Color> prefixIconColor;
  Slot prefix;
  std::optional<std::string> prefixText;
  std::optional<TovikTextStyle> prefixStyle;
  Slot suffixIcon;
  std::optional<quillon::BoxConstraints> suffixIconConstraints;
  std::optional<quillon::Color> suffixIconColor;
  Slot suffix;
  std::optional<std::string> suffixText;
  std::optional<TovikTextStyle> suffixStyle;
  Slot counter;
  std::optional<std::string> counterText;
  std::optional<TovikTextStyle> counterStyle;
  std::optional<TovikInputBorder> errorBorder, focusedBorder, focusedErrorBorder, disabledBorder,
      enabledBorder;
  std::optional<std::string> semanticCounterText;
  std::optional<bool> alignLabelWithHint;
  std::optional<TovikVisualDensity> visualDensity;
};

}  // namespace tovik::render
