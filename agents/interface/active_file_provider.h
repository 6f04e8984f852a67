#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tovik::agents {

// What an agent back end reads of the code editor: the document the person has in front of them.
// The editor's own provider implements it.
class EditorContentProvider {
 public:
  virtual ~EditorContentProvider() = default;
  // The active document's path and text; none without one.
  [[nodiscard]] virtual std::optional<std::pair<std::string, std::string>> activeFile() const = 0;
};

}  // namespace tovik::agents
