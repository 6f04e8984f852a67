/*
 * Answers a page request by having the site resolve the address, awaiting the render and mapping
 * the outcome to a response. The two plain helpers turn an error text into the 500 response and
 * its warning. The coroutine calls them from one place after its try block, so a failure in
 * resolving and one in rendering give the same kind of answer.
 */
#include "web/site/serving/site_page_response.h"

#include <exception>

#include "web/site/project_site.h"
#include "web/site/serving/render_failure_page.h"
#include "web/web_warning_texts.h"

namespace tovik::web {

CompileWarning pageFailureWarning(const std::string& error) {
  return {"web_render_failed", warning_texts::pageNotBuilt(error)};
}

SitePageResponse pageFailureResponse(const std::string& error, const std::optional<std::string>& failureLanguage) {
  return {500, "text/html; charset=utf-8", renderFailurePage(error, failureLanguage.value_or("en")),
          {pageFailureWarning(error)}};
}

base::Future<SitePageResponse> respondToPage(ProjectSite& site, std::string path,
                                             std::optional<std::string> languageInput,
                                             std::optional<std::string> failureLanguage) {
  // The coroutine holds the site only by reference, so this owning pointer keeps it alive across
  // the suspension.
  auto keep = site.shared_from_this();
  std::string error;
  try {
    const SiteRequest request = site.resolveRequest(path, languageInput);
    // Named, so that no temporary has to live across the suspension.
    base::Future<SiteRenderResult> rendering = site.renderResult(request.page, request.locale);
    SiteRenderResult rendered = co_await rendering;
    if (!rendered.html) {
      co_return SitePageResponse{404, "text/plain; charset=utf-8", "no such page: " + request.page, {}};
    }
    co_return SitePageResponse{200, "text/html; charset=utf-8", std::move(*rendered.html),
                               std::move(rendered.warnings)};
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  co_return pageFailureResponse(error, failureLanguage);
}

}  // namespace tovik::web
