/*
 * Warns about direct children of a `Scaffold` whose element name belongs to a slot but which carry
 * no `id:`. The walk visits the tree's descendants, so nested scaffolds are checked too, and
 * scaffoldSlotFor() supplies both the test and the id that the message proposes.
 */
#include "analysis/validators/slots/scaffold_slots_validator.h"

#include <array>
#include <functional>
#include <string>

#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"
#include "analysis/validators/slots/scaffold_slots_messages.h"
#include "language/elements/element_tree_walk.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

// An `id` explicitly set to none counts as missing. Any other value counts as present, whether or
// not it matches the expected slot.
bool hasId(const TovikElement& element) {
  const language::TovikValue* id = namedParam(element, "id");
  return id != nullptr && !id->isNone();
}

}  // namespace

// The match is exact and case-sensitive. Several names may share a slot, as both navigation bars
// do. The returned view points at a string literal, so it outlives the call.
std::optional<std::string_view> scaffoldSlotFor(std::string_view elementName) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kSlots{{
      {"AppBar", "appBar"},
      {"SliverAppBar", "appBar"},
      {"FloatingActionButton", "floatingActionButton"},
      {"NavigationBar", "bottomNavigationBar"},
      {"BottomNavigationBar", "bottomNavigationBar"},
      {"Drawer", "drawer"},
      {"BottomSheet", "bottomSheet"},
  }};
  for (const auto& [element, slot] : kSlots) {
    if (element == elementName) return slot;
  }
  return std::nullopt;
}

void ScaffoldSlotsValidator::validate(const AnalysisResult& result,
                                      std::vector<Diagnostic>& diagnostics) const {
  if (!result.tree()) return;
  language::visitDescendants(*result.tree(), [&](const TovikElement& scaffold) {
    if (scaffold.name != "Scaffold") return;
    scaffold.visitChildElements([&](const language::TovikElementPtr& child) {
      // Returning here leaves only the callback for this child; its siblings are still visited.
      if (!child->name) return;
      const std::optional<std::string_view> slotName = scaffoldSlotFor(*child->name);
      if (!slotName || hasId(*child)) return;
      const std::string slot(*slotName);
      const std::optional<SourceRange> range = result.rangeOfElement(*child);
      // A child with no known source range is dropped, since the finding would have nowhere to
      // point.
      if (!range) return;
      const std::string& name = *child->name;
      diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, *range,
                                                   "scaffold_slot_untagged",
                                                   scaffoldSlotUntaggedMessages(name, slot)));
    });
  });
}

}  // namespace tovik::analysis
