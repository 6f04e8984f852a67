#include "analysis/diagnostics/element_pass.h"

#include "analysis/actions/closest_names.h"
#include "analysis/actions/fix_narrative.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builtin_element_names.h"
#include "language/elements/tovik_element.h"

namespace tovik::analysis {

namespace {

std::string englishMessage(const FixNarrative& narrative) {
  return "Unknown element '" + narrative.name + "' — " + narrative.willDo();
}

std::string russianMessage(const FixNarrative& narrative) {
  return "Неизвестный элемент “" + narrative.name + "” — " + narrative.willDoRu();
}

}  // namespace

FixNarrative ElementPass::narrativeFor(const std::string& name, const std::vector<std::string>& names) const {
  // The same nearest-name settings as the fix, so the message promises what the fix does.
  const std::vector<std::string> found = closestNames(name, names, {.limit = 3, .maxDistance = 1});
  std::optional<std::string> suggestion;
  if (!found.empty()) suggestion = found.front();
  return FixNarrative{FixSubject::element, name, std::move(suggestion), std::nullopt, CommentScope::subtree};
}

std::string ElementPass::unknownElementMessage(const std::string& name) const {
  return englishMessage(narrativeFor(name, registry_.builderNames()));
}

std::string ElementPass::unknownElementMessageRu(const std::string& name) const {
  return russianMessage(narrativeFor(name, registry_.builderNames()));
}

void ElementPass::validate(AnalysisResult& result, std::string_view text) const {
  (void)text;
  const std::vector<std::string> names = registry_.builderNames();
  for (const auto& [element, range] : result.elements()) {
    if (!element->name || *element->name == "root") continue;
    const std::string& name = *element->name;
    // Object elements go to the object checks, which have not landed in this build.
    if (name.starts_with('#')) continue;
    if (name.starts_with('@') || name.starts_with('$') || name == "import" || name == "Macros" || name == "Chain") {
      continue;
    }
    if (registry_.getBuilder(name) != nullptr) continue;
    if (name.starts_with('*')) continue;
    if (isBuiltinElementName(name)) {
      result.diagnostics.push_back(Diagnostic{
          DiagnosticSeverity::info, range,
          "Element '" + name + "' is a built-in element whose builder is not in the vocabulary yet — it is not checked.",
          std::string(kElementNotBuiltCode),
          "Элемент “" + name + "” встроенный, но его билдера пока нет в словаре — элемент не проверяется."});
      continue;
    }
    const FixNarrative narrative = narrativeFor(name, names);
    result.diagnostics.push_back(Diagnostic{DiagnosticSeverity::warning, range, englishMessage(narrative),
                                            "unknown_element", russianMessage(narrative)});
  }
}

}  // namespace tovik::analysis
