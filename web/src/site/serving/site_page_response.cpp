/*
 * Answers one page request: the path and language preference are resolved to a page and a locale,
 * the site renders that page, and the outcome becomes a 200, 404 or 500 response.
 */
#include "web/src/site/serving/site_page_response.h"

#include <exception>

#include "web/src/site/project_site.h"
#include "web/src/site/serving/render_failure_page.h"

namespace tovik::web {

base::Future<SitePageResponse> respondToPage(ProjectSite& site, std::string path,
                                             std::optional<std::string> languagePreference) {
  // The coroutine frame holds its own share of the site, since a plain reference would not keep it
  // alive while the render is suspended.
  auto keep = site.shared_from_this();
  const SiteRequest request = site.resolveRequest(path, languagePreference);
  std::string error;
  try {
    // Named, so that no temporary has to live across the suspension.
    base::Future<SiteRenderResult> rendering = site.renderResult(request.page, request.locale);
    SiteRenderResult rendered = co_await rendering;
    if (!rendered.html) {
      co_return SitePageResponse{404, "text/plain; charset=utf-8", "no such page: " + request.page, {}};
    }
    co_return SitePageResponse{200, "text/html; charset=utf-8", std::move(*rendered.html),
                               std::move(rendered.warnings)};
  } catch (const std::exception& failure) {
    // The text is copied because `failure` ends with this handler, while the failure page is built
    // after it.
    error = failure.what();
  }
  SitePageResponse response{
      500, "text/html; charset=utf-8", renderFailurePage(error, request.locale.value_or("en")), {}};
  response.warnings.push_back({"web_render_failed", error});
  co_return response;
}

}  // namespace tovik::web
