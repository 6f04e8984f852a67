#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "web/compile_warning.h"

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

// Resolves and renders the page at `path` (without its leading "/") for the language input (a
// forced locale or an Accept-Language value). A missing page gives 404; a page that cannot be
// resolved or rendered gives the failure page in `failureLanguage` ("en" when none) with 500
// and a "web_render_failed" warning.
base::Future<SitePageResponse> respondToPage(ProjectSite& site, std::string path,
                                             std::optional<std::string> languageInput,
                                             std::optional<std::string> failureLanguage = std::nullopt);

// The warning and the page of a page that could not be built.
CompileWarning pageFailureWarning(const std::string& error);
SitePageResponse pageFailureResponse(const std::string& error, const std::optional<std::string>& failureLanguage);

}  // namespace tovik::web
