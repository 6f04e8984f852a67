/*
 * Reports an error for a registered viewport whose nearest intrinsic-measuring ancestor asks for
 * an axis that nothing between them fixes. The walk goes upwards through parent links, and one
 * viewport yields at most one finding.
 */
#include "analysis/validators/layout/viewport_intrinsics_validator.h"

#include <algorithm>
#include <set>
#include <string>

#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"
#include "analysis/validators/layout/viewport_intrinsics_messages.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

struct Measurer {
  std::string name;
  std::string axis;
};

std::optional<Measurer> measuringAncestor(const TovikElement& element) {
  // Axes given a size between the viewport and the current ancestor.
  std::set<std::string> fixed;
  for (const TovikElement* up = element.parent; up != nullptr; up = up->parent) {
    if (!up->name) continue;
    // The walk ends at a macro definition, so elements above it are not considered.
    if (isMacroDefinition(*up)) return std::nullopt;
    if (*up->name == "IntrinsicHeight" || *up->name == "IntrinsicWidth") {
      const std::string axis = *up->name == "IntrinsicHeight" ? "height" : "width";
      // The nearest measurer decides: IntrinsicHeight > SizedBox with height > viewport gives no
      // finding, while a SizedBox with just a width leaves the height open.
      if (fixed.contains(axis)) return std::nullopt;
      return Measurer{*up->name, axis};
    }
    // Recorded after the measurer test, so a size on the measurer itself does not count as fixing
    // the axis below it.
    if (hasNamedParam(*up, "height")) fixed.insert("height");
    if (hasNamedParam(*up, "width")) fixed.insert("width");
  }
  return std::nullopt;
}

}  // namespace

void ViewportIntrinsicsValidator::validate(const AnalysisResult& result, const BuilderRegistry& registry,
                                           std::vector<Diagnostic>& diagnostics) const {
  const std::vector<std::string> viewports = registry.viewportNames();
  if (viewports.empty()) return;
  for (const auto& [element, range] : result.elements()) {
    if (!element->name || std::find(viewports.begin(), viewports.end(), *element->name) == viewports.end())
      continue;
    const std::optional<Measurer> measurer = measuringAncestor(*element);
    if (!measurer) continue;
    const std::string& viewport = *element->name;
    diagnostics.push_back(
        diagnosticWithMessages(DiagnosticSeverity::error, range, "viewport_under_intrinsic",
                               viewportUnderIntrinsicMessages(viewport, measurer->name, measurer->axis)));
  }
}

}  // namespace tovik::analysis
