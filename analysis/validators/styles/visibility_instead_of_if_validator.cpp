/*
 * Runs two separate checks on each parsed element: an `if:` where no real parent can act on it,
 * and a `Visibility` that could be an `if:`. The first needs a missing or root parent and the
 * second a multi-child parent, so one element never gets both findings.
 */
#include "analysis/validators/styles/visibility_instead_of_if_validator.h"

#include <array>

#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"
#include "analysis/validators/styles/visibility_instead_of_if_messages.h"
#include "language/elements/tovik_multi_child_element.h"

namespace tovik::analysis {

namespace {

// A `Visibility` asked to maintain something does what `if:` cannot, since a struck child keeps
// nothing. Naming one of these keys is enough; the value is not looked at here.
bool keepsAlive(const language::TovikElement& element) {
  static constexpr std::array<std::string_view, 5> kKeepAlive{
      "maintainSize", "maintainState", "maintainAnimation", "maintainSemantics", "maintainInteractivity"};
  for (const std::string_view key : kKeepAlive) {
    if (hasNamedParam(element, key)) return true;
  }
  return false;
}

}  // namespace

void VisibilityInsteadOfIfValidator::validate(const AnalysisResult& result,
                                              std::vector<Diagnostic>& diagnostics) const {
  for (const auto& [element, range] : result.elements()) {
    const language::TovikElement* parent = element->parent;
    if (hasNamedParam(*element, "if") &&
        (parent == nullptr || parent->kind() == language::TovikElementKind::root)) {
      diagnostics.push_back(
          diagnosticWithMessages(DiagnosticSeverity::error, range, "if_on_root", ifOnRootMessages()));
    }
    if (element->name != "Visibility" || keepsAlive(*element) || parent == nullptr ||
        parent->kind() != language::TovikElementKind::multi) {
      continue;
    }
    const auto* multi = dynamic_cast<const language::TovikMultiElement*>(parent);
    // The count includes the `Visibility` itself, so two means one sibling. An only child has no
    // gap to cost: with three children and a `spacing` of 8, a collapsed one still leaves 16 of
    // gaps instead of 8.
    if (multi == nullptr || multi->children.size() < 2) continue;
    diagnostics.push_back(diagnosticWithMessages(
        DiagnosticSeverity::warning, range, "visibility_instead_of_if", visibilityInsteadOfIfMessages()));
  }
}

}  // namespace tovik::analysis
