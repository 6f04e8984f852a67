#pragma once

#include <map>
#include <memory>
#include <string>

namespace tovik::editor {

// Unsaved texts by file path, each shared read-only with the document that holds it: a render
// hands the guest a large document without copying it. Never null.
using PreviewOverrides = std::map<std::string, std::shared_ptr<const std::string>>;

}  // namespace tovik::editor
