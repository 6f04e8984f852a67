#pragma once

#include <optional>
#include <string>

namespace tovik::editor {

// The text a structural edit just wrote to the previewed document, shown in its place until the
// code editor's copy catches up.
struct PendingWrite {
  std::optional<std::string> content;
};

}  // namespace tovik::editor
