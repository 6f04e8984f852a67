/*
 * Checks each viewport element against its ancestors and warns when one of them scrolls along the
 * same axis. The viewport names come from the registry, while axis and physics are read from the
 * element's parameters. Elements with `physics:never` are left out both as the inner and as the
 * outer scroller.
 */
#include "analysis/validators/layout/nested_scroller_validator.h"

#include <algorithm>
#include <string>

#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"
#include "analysis/validators/layout/nested_scroller_messages.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

enum class ScrollAxis { horizontal, vertical };

ScrollAxis directionOf(const TovikElement& element) {
  // Any value other than `horizontal` counts as vertical.
  return paramText(element, "scrollDirection") == "horizontal" ? ScrollAxis::horizontal
                                                               : ScrollAxis::vertical;
}

bool isViewport(const TovikElement& element, const std::vector<std::string>& viewports) {
  // A match implies that the element has a name, which is what lets `validate` dereference the
  // inner and the outer name unchecked.
  return element.name && std::find(viewports.begin(), viewports.end(), *element.name) != viewports.end();
}

const TovikElement* scrollerAbove(const TovikElement& element, const std::vector<std::string>& viewports,
                                  ScrollAxis direction) {
  // The nearest match wins, and viewports of the other axis are stepped over: a vertical list in a
  // horizontal one in a vertical one is still matched with the outermost. The climb ends at a
  // macro definition, so nothing above it counts.
  for (const TovikElement* up = element.parent; up != nullptr && !isMacroDefinition(*up); up = up->parent) {
    if (!isViewport(*up, viewports) || paramText(*up, "physics") == "never") continue;
    if (directionOf(*up) == direction) return up;
  }
  return nullptr;
}

}  // namespace

void NestedScrollerValidator::validate(const AnalysisResult& result, const BuilderRegistry& registry,
                                       std::vector<Diagnostic>& diagnostics) const {
  const std::vector<std::string> viewports = registry.viewportNames();
  if (viewports.empty()) return;
  for (const auto& [element, range] : result.elements()) {
    if (!isViewport(*element, viewports) || paramText(*element, "physics") == "never") continue;
    const ScrollAxis direction = directionOf(*element);
    const TovikElement* outer = scrollerAbove(*element, viewports, direction);
    if (outer == nullptr) continue;
    const bool horizontal = direction == ScrollAxis::horizontal;
    const std::string& inner = *element->name;
    diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, range, "nested_scroller",
                                                 nestedScrollerMessages(inner, horizontal, *outer->name)));
  }
}

}  // namespace tovik::analysis
