#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::editor {

// Reads a studio interface document named without extension ("chrome/studio_header"); none when it
// is missing or unreadable.
using StudioMarkupLoader = std::function<base::Future<std::optional<std::string>>(const std::string& name)>;

}  // namespace tovik::editor
