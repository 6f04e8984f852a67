#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/material/text_input_settings.h"
#include "quillon/painting/text_style.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// An iOS-style text field: an editable text in a rounded, bordered box, with a grey
// placeholder while empty. The controller may be shared in by the owner; the field makes its
// own when it is not. Typing, the input method's composition and the clipboard keys come with
// the editable text inside.
class CupertinoTextField : public StatefulView {
 public:
  explicit CupertinoTextField(KeyRef key = nullptr) : StatefulView(std::move(key)) {}

  std::shared_ptr<TextEditingController> controller;
  std::optional<std::string> placeholder;
  EdgeInsets padding = EdgeInsets::all(7);
  std::optional<TextStyle> style;
  bool obscureText = false;
  std::string obscuringCharacter = "\u2022";
  bool readOnly = false;
  bool autofocus = false;
  // Nothing: no limit on the lines.
  std::optional<int> maxLines = 1;
  // Nothing or a negative number: no limit.
  std::optional<int> maxLength;
  std::function<void(const std::string&)> onChanged;
  std::function<void(const std::string&)> onSubmitted;

  // What the platform's input method is told.
  SmartDashesType effectiveSmartDashes() const;
  SmartQuotesType effectiveSmartQuotes() const;
  TextInputType effectiveKeyboardType() const;
  bool effectiveInteractiveSelection() const { return !(readOnly && obscureText); }

  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
