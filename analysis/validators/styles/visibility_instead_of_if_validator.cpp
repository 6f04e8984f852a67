#include "analysis/validators/styles/visibility_instead_of_if_validator.h"

#include <array>

#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"
#include "language/elements/tovik_multi_child_element.h"

namespace tovik::analysis {

namespace {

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
      diagnostics.push_back(Diagnostic{
          DiagnosticSeverity::error, range,
          "`if:` is acted on by the PARENT, which strikes the child from its list. This element is the root "
          "— it has "
          "no parent, so the condition does nothing. Wrap it in a `Visibility` instead, or move the "
          "condition to "
          "whoever mounts this fragment.",
          "if_on_root",
          "`if:` исполняет РОДИТЕЛЬ, вычёркивая ребёнка из своего списка. Этот элемент — корень, родителя у "
          "него нет, "
          "поэтому условие не действует. Оберните в `Visibility` или перенесите условие туда, где фрагмент "
          "монтируется."});
    }
    if (element->name != "Visibility" || keepsAlive(*element) || parent == nullptr ||
        parent->kind() != language::TovikElementKind::multi) {
      continue;
    }
    const auto* multi = dynamic_cast<const language::TovikMultiElement*>(parent);
    if (multi == nullptr || multi->children.size() < 2) continue;
    diagnostics.push_back(Diagnostic{DiagnosticSeverity::warning, range,
                                     "'Visibility' collapses to nothing but stays a CHILD, so `spacing` "
                                     "still pays it a gap and positional rules "
                                     "still count it. If the element simply should not be there, put `if:` "
                                     "on it instead and drop the wrapper.",
                                     "visibility_instead_of_if",
                                     "«Visibility» схлопывается в ноль, но остаётся РЕБЁНКОМ: `spacing` всё "
                                     "равно платит ему промежуток, а "
                                     "позиционные правила его считают. Если элемента просто не должно быть — "
                                     "поставьте ему `if:` и уберите "
                                     "обёртку."});
  }
}

}  // namespace tovik::analysis
