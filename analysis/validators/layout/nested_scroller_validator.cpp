#include "analysis/validators/layout/nested_scroller_validator.h"

#include <algorithm>
#include <string>

#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

enum class ScrollAxis { horizontal, vertical };

ScrollAxis directionOf(const TovikElement& element) {
  return paramText(element, "scrollDirection") == "horizontal" ? ScrollAxis::horizontal
                                                               : ScrollAxis::vertical;
}

bool isViewport(const TovikElement& element, const std::vector<std::string>& viewports) {
  return element.name && std::find(viewports.begin(), viewports.end(), *element.name) != viewports.end();
}

const TovikElement* scrollerAbove(const TovikElement& element, const std::vector<std::string>& viewports,
                                  ScrollAxis direction) {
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
    diagnostics.push_back(Diagnostic{
        DiagnosticSeverity::warning, range,
        "'" + inner + "' scrolls " + (horizontal ? "horizontally" : "vertically") + " inside '" +
            *outer->name +
            "', which scrolls the same way. The inner one takes the wheel, so the page under the cursor "
            "stands "
            "still while a block nobody aimed at moves. Add `physics:never` to it, or use a `Column` with a "
            "`Repeat` inside, which is not a scroller at all.",
        "nested_scroller",
        "«" + inner + "» прокручивается " + (horizontal ? "по горизонтали" : "по вертикали") + " внутри «" +
            *outer->name +
            "», который прокручивается так же. Колесо забирает внутренний, поэтому страница под курсором "
            "стоит, а "
            "едет блок, в который никто не целился. Поставьте ему `physics:never` или возьмите `Column` с "
            "`Repeat` "
            "внутри — это не прокрутка вовсе."});
  }
}

}  // namespace tovik::analysis
