#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/editing/render_editable.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// A box of text the user edits with the keyboard and the input method. The controller holds
// the text and the selection; the focus node decides when keys and text reach it. Both belong
// to the view that makes this one (a text field) and must outlive it.
//
// Keys first reach the node's own key handler; what it leaves goes to the editing keys here:
// Backspace and Delete (with Control: a word), the arrows (with Shift: extending the selection,
// with Control: by words), Home and End (with Control: of the whole text), Control with A, C, X
// and V (select all, copy, cut, paste), Enter (a new line when more than one line is
// allowed, else submit) and Tab (focus to the next place, with Shift the previous one). Typed text comes from the platform's text input.
class EditableText : public StatefulView {
 public:
  EditableText(TextEditingController& controller, FocusNode& focusNode, TextStyle style = {},
               KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        controller(&controller),
        focusNode(&focusNode),
        style(std::move(style)) {}
  TextEditingController* controller;
  FocusNode* focusNode;
  // Merged over the enclosing default text style.
  TextStyle style;
  EditableConfig config;
  bool obscureText = false;
  std::string obscuringCharacter = "\u2022";
  bool readOnly = false;
  bool autofocus = false;
  bool showCursor = true;
  bool enableInteractiveSelection = true;
  std::optional<TextDirection> textDirection;
  // After each edit by the user that changed the text.
  std::function<void(const std::string&)> onChanged;
  // Enter in a single-line text.
  std::function<void(const std::string&)> onSubmitted;

  std::unique_ptr<State> createState() const override;
};

// The text a text shows in place of `text` when obscured: one obscuring character per UTF-16
// unit, so that offsets into both agree.
std::string obscuredText(const std::string& text, const std::string& obscuringCharacter);

}  // namespace quillon
