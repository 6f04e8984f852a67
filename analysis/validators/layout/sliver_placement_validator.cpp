/*
 * Reports slivers whose direct parent is a known builder that cannot hold them. The registry
 * supplies the sliver names and the parent's metadata, and `acceptsSliver` settles doubtful
 * parents in favour of silence, so an error needs a named, registered parent.
 */
#include "analysis/validators/layout/sliver_placement_validator.h"

#include <algorithm>
#include <string>

#include "analysis/metadata/builder_metadata.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"
#include "analysis/validators/layout/sliver_placement_messages.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Parents under which a sliver is at home, or which this check cannot judge.
bool acceptsSliver(const TovikElement* parent, const BuilderRegistry& registry,
                   const std::vector<std::string>& slivers) {
  // Returning false promises a parent that exists and has a name; `validate` dereferences both
  // without a check, so these tests have to stay.
  if (parent != nullptr && isMacroDefinition(*parent)) return true;
  if (parent == nullptr || !parent->name) return true;
  const std::string& name = *parent->name;
  if (name == "Chain") return true;
  const BuilderMetadata* metadata = registry.getBuilder(name);
  // An unknown parent gives no ground for an error, and the metadata is dereferenced at the end.
  if (metadata == nullptr) return true;
  // Slivers may nest: a sliver directly under another one passes, and the outer one is judged by
  // its own parent.
  if (name == "CustomScrollView" || holds(slivers, name)) return true;
  if (name == "Macros" || name == "State" || name == "Switcher") return true;
  return metadata->variantContainer;
}

}  // namespace

void SliverPlacementValidator::validate(const AnalysisResult& result, const BuilderRegistry& registry,
                                        std::vector<Diagnostic>& diagnostics) const {
  const std::vector<std::string> slivers = registry.sliverNames();
  // With no slivers registered no element could match, so the walk is skipped.
  if (slivers.empty()) return;
  for (const auto& [element, range] : result.elements()) {
    if (!element->name || !holds(slivers, *element->name)) continue;
    if (acceptsSliver(element->parent, registry, slivers)) continue;
    const std::string& sliver = *element->name;
    const std::string& parent = *element->parent->name;
    diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::error, range,
                                                 "sliver_outside_scroll_view",
                                                 sliverOutsideScrollViewMessages(sliver, parent)));
  }
}

}  // namespace tovik::analysis
