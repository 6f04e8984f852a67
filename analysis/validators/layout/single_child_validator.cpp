/*
 * Groups elements under parents that take one child and reports the children after the first as
 * errors. The group's children are indices into the element list, which give back both the element
 * and its source range.
 */
#include "analysis/validators/layout/single_child_validator.h"

#include <algorithm>
#include <string>

#include "analysis/metadata/builder_metadata.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"
#include "analysis/validators/layout/single_child_messages.h"

namespace tovik::analysis {

void SingleChildValidator::validate(const AnalysisResult& result, const BuilderRegistry& registry,
                                    std::vector<Diagnostic>& diagnostics) const {
  const auto& elements = result.elements();
  const auto takesOneChild = [&](const language::TovikElement& parent) {
    // Nameless parents, `Chain` and names the registry does not know are filtered out here, so the
    // loop below can dereference the parent's name.
    if (!parent.name || *parent.name == "Chain") return false;
    const BuilderMetadata* metadata = registry.getBuilder(*parent.name);
    return metadata != nullptr && metadata->type == BuilderType::widget;
  };
  for (const ChildGroup& group : groupByParent(elements, takesOneChild)) {
    const language::TovikElement& parent = *group.parent;
    if (group.children.size() < 2) continue;
    // The branch advice recommends `Switcher`, so it needs that builder to be registered. The
    // first child counts too: one that is not a `Visibility`, or has no name, turns the whole
    // group into siblings.
    const bool branches = registry.getBuilder("Switcher") != nullptr &&
                          std::all_of(group.children.begin(), group.children.end(),
                                      [&](std::size_t i) { return elements.elementAt(i)->name == "Visibility"; });
    // Starts at 1 because the first child is the one that renders; three children give two
    // findings.
    for (std::size_t k = 1; k < group.children.size(); ++k) {
      const auto& [child, range] = elements[group.children[k]];
      const std::string name = child->name.value_or("this element");
      FindingMessages messages = droppedChildMessages(
          *parent.name, name, branches ? DroppedChildKind::branches : DroppedChildKind::siblings);
      diagnostics.push_back(Diagnostic{DiagnosticSeverity::error, range, std::move(messages.english),
                                       "dropped_child", std::move(messages.russian)});
    }
  }
}

}  // namespace tovik::analysis
