#pragma once

// The texts of the project auditor's advisories: the message and the suggested fix in English, and
// both in one Russian text.

#include <optional>
#include <string>

namespace tovik::analysis {

struct AdvisoryTexts {
  std::string message;
  std::string suggestion;
  std::string russian;
};

// A collection a screen shows that the project ships no data for; the schema's fields joined when it declares
// any.
[[nodiscard]] AdvisoryTexts collectionNoFixtureTexts(const std::string& document,
                                                     const std::string& collection,
                                                     const std::optional<std::string>& fields);
// A renderable page that declares no scroller.
[[nodiscard]] AdvisoryTexts pageWithoutScrollerTexts(const std::string& path);
// A route whose screen file does not exist.
[[nodiscard]] AdvisoryTexts routeNoScreenTexts(const std::string& route, const std::string& mainPath,
                                               const std::string& file);
// A screen no route leads to; the route it would have.
[[nodiscard]] AdvisoryTexts orphanScreenTexts(const std::string& path, const std::string& mainPath,
                                              const std::string& route);
// A route nothing navigates to.
[[nodiscard]] AdvisoryTexts unreachableRouteTexts(const std::string& route, const std::string& file,
                                                  const std::string& view);

}  // namespace tovik::analysis
