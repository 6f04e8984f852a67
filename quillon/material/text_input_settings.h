#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quillon/gestures/mouse_cursor.h"
#include "quillon/views/media_query.h"

namespace quillon {

enum class TextInputKind {
  text, multiline, number, phone, datetime, emailAddress, url, visiblePassword, name, streetAddress, none, webSearch,
  twitter,
};

struct TextInputType {
  TextInputKind kind = TextInputKind::text;
  bool isSigned = false;
  bool isDecimal = false;
  bool operator==(const TextInputType&) const = default;
};

enum class TextInputAction {
  none, unspecified, go, search, send, next, previous, continueAction, join, route, emergencyCall, newline, done,
};
enum class TextCapitalization { none, words, sentences, characters };
enum class SmartDashesType { disabled, enabled };
enum class SmartQuotesType { disabled, enabled };
enum class MaxLengthEnforcement { none, enforced, truncateAfterCompositionEnds };
enum class BoxHeightStyle { tight, max, includeLineSpacingMiddle, includeLineSpacingTop, includeLineSpacingBottom, strut };
enum class BoxWidthStyle { tight, max };
enum class DragStartBehavior { start, down };

struct InputLocale {
  std::string languageCode;
  std::optional<std::string> countryCode;
  bool operator==(const InputLocale&) const = default;
};

// What a text field tells the platform's input method about itself.
struct TextInputSettings {
  // Nothing: the plain text keyboard for one line, else the multi-line one.
  std::optional<TextInputType> keyboardType;
  // Nothing: done for one line, newline for more.
  std::optional<TextInputAction> textInputAction;
  TextCapitalization textCapitalization = TextCapitalization::none;
  bool autocorrect = true;
  // Nothing: disabled when the text is obscured, else enabled.
  std::optional<SmartDashesType> smartDashesType;
  std::optional<SmartQuotesType> smartQuotesType;
  bool enableSuggestions = true;
  std::optional<Brightness> keyboardAppearance;
  std::vector<std::string> autofillHints;
  std::optional<std::string> restorationId;
  bool enableIMEPersonalizedLearning = true;
  bool stylusHandwritingEnabled = true;
  std::vector<InputLocale> hintLocales;
  bool operator==(const TextInputSettings&) const = default;
};

// How a text field's selection is drawn and how the pointer meets it.
struct TextFieldPointerSettings {
  BoxHeightStyle selectionHeightStyle = BoxHeightStyle::tight;
  BoxWidthStyle selectionWidthStyle = BoxWidthStyle::tight;
  DragStartBehavior dragStartBehavior = DragStartBehavior::start;
  // Nothing: the text cursor, the basic one when disabled.
  std::optional<SystemMouseCursor> mouseCursor;
  std::optional<bool> cursorOpacityAnimates;
  bool operator==(const TextFieldPointerSettings&) const = default;
};

// The resolved keyboard and action for a field of `maxLines` lines.
TextInputType effectiveKeyboardType(const TextInputSettings& settings, std::optional<int> maxLines);
TextInputAction effectiveTextInputAction(const TextInputSettings& settings, std::optional<int> maxLines);

}  // namespace quillon
