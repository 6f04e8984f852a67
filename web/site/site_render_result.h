#pragma once

#include <optional>
#include <string>
#include <vector>

#include "web/compile_warning.h"

namespace tovik::web {

// One rendered page: the whole document (none when no page was found) and the compile warnings.
struct SiteRenderResult {
  std::optional<std::string> html;
  std::vector<CompileWarning> warnings;
  bool operator==(const SiteRenderResult&) const = default;
};

}  // namespace tovik::web
