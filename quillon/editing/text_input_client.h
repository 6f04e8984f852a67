#pragma once

// What the platform's text input talks to: the editable field of the focus. A field registers
// itself for its focus node; a text input (or a tool standing in for one) finds the field of
// the primary focus and hands it a new editing value or an input action.

#include <functional>

#include "quillon/editing/text_editing_value.h"

namespace quillon {

class FocusNode;

enum class TextInputClientAction { done, next, previous, go, send, newline };

struct TextInputClient {
  std::function<TextEditingValue()> currentValue;
  std::function<void(TextEditingValue value)> updateEditingValue;
  std::function<void(TextInputClientAction action)> performAction;
};

// Keeps a client registered for a focus node while it lives.
class TextInputClientRegistration {
 public:
  TextInputClientRegistration() = default;
  TextInputClientRegistration(const FocusNode& node, TextInputClient client);
  TextInputClientRegistration(TextInputClientRegistration&& other) noexcept;
  TextInputClientRegistration& operator=(TextInputClientRegistration&& other) noexcept;
  TextInputClientRegistration(const TextInputClientRegistration&) = delete;
  TextInputClientRegistration& operator=(const TextInputClientRegistration&) = delete;
  ~TextInputClientRegistration();

  void reset();

 private:
  const FocusNode* node_ = nullptr;
  unsigned long long id_ = 0;
};

// The field of the node or of its nearest ancestor that has one; null when none.
[[nodiscard]] TextInputClient* textInputClientOf(const FocusNode* node);

}  // namespace quillon
