#pragma once

#include <string>

namespace quillon {

enum class TextInputEventKind { commit, composing };

// Text from the platform's text input: typed or committed text, or the input method's
// text in composition (shown in place, replaced as the user goes on, empty when cancelled).
struct TextInputEvent {
  TextInputEventKind kind = TextInputEventKind::commit;
  std::string text;
  int composingCursor = 0;  // UTF-16 units into `text`, for a composing event
  bool operator==(const TextInputEvent&) const = default;
};

}  // namespace quillon
