#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::editor {

// The file on the system clipboard, for the chat composer.
class EditorPasteboard {
 public:
  virtual ~EditorPasteboard() = default;
  // The path of a file on the clipboard, or none.
  virtual base::Future<std::optional<std::string>> fileFromClipboard() = 0;
};

}  // namespace tovik::editor
