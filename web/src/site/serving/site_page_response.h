#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "web/src/compile_warning.h"

namespace tovik::web {

class ProjectSite;

// What the preview server answers for one page request.
struct SitePageResponse {
  int status = 200;
  std::string contentType;
  std::string body;
  std::vector<CompileWarning> warnings;
  bool operator==(const SitePageResponse&) const = default;
};

// Resolves and renders the page at `path` (without its leading "/"). A missing page gives 404;
// a render that throws gives the failure page with 500 and a "web_render_failed" warning.
base::Future<SitePageResponse> respondToPage(ProjectSite& site, std::string path,
                                             std::optional<std::string> languagePreference);

}  // namespace tovik::web
