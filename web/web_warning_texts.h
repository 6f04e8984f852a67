#pragma once

// The web compiler's warnings and refusals for the author, in the studio's language (the first
// of the preferred languages that is English or Russian): the problems list and the web
// preview's banner show them as they are.

#include <string>

namespace tovik::web::warning_texts {

// Length values: these after the parameter and the value as written.
[[nodiscard]] std::string notALength();
[[nodiscard]] std::string percentGap();
// A gradient's colours or stops written as a list.
[[nodiscard]] std::string gradientListNotRead(const std::string& name);
// A call of a page variable with a positional argument; the variable's id.
[[nodiscard]] std::string positionalCallRefused(const std::string& id);
// The page's scroller taken out of the flow by a Positioned.
[[nodiscard]] std::string innerPageScroller();
// Action and lifecycle bodies the web cannot translate.
[[nodiscard]] std::string actionBodyNotTranslated(const std::string& action);
[[nodiscard]] std::string lifecycleBodyNotTranslated(const std::string& run);
[[nodiscard]] std::string runBodyNotTranslated(const std::string& element);
[[nodiscard]] std::string nothingToRun(const std::string& element);
// A tap handler the web cannot build, with why; one that calls a session the page lacks.
[[nodiscard]] std::string handlerNotBuilt(const std::string& reason);
[[nodiscard]] std::string handlerCallsMissingSession();
// A page that failed to build, with the error.
[[nodiscard]] std::string pageNotBuilt(const std::string& error);
// An anchor id on two nodes.
[[nodiscard]] std::string duplicateAnchorId(const std::string& id);
// A parameter that takes a page variable and got something else.
[[nodiscard]] std::string needsPageVariable(const std::string& element, const std::string& param);
// A cross-fade child without `id:first` or `id:second`.
[[nodiscard]] std::string crossFadeChildUnnamed();
// Values of the build machine that the browser never updates.
[[nodiscard]] std::string buildTimeValues(const std::string& element);
// A token parameter of a cookie session; a session's base address over plain http.
[[nodiscard]] std::string cookieSessionParam(const std::string& param);
[[nodiscard]] std::string sessionOverPlainHttp();
// A route parameter other than query, which a site page has no table for.
[[nodiscard]] std::string routeDataParam(const std::string& key);

}  // namespace tovik::web::warning_texts
