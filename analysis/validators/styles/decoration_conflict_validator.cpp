/*
 * Warns when one decoration names both `color` and `gradient`. Each parsed element is tested under
 * both decoration keys, so an element with the conflict in its background and its foreground gets
 * two findings, told apart by the key in the message.
 */
#include "analysis/validators/styles/decoration_conflict_validator.h"

#include <array>
#include <string>

#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"
#include "analysis/validators/styles/decoration_conflict_messages.h"

namespace tovik::analysis {

void DecorationConflictValidator::validate(const AnalysisResult& result,
                                           std::vector<Diagnostic>& diagnostics) const {
  static constexpr std::array<std::string_view, 2> kDecorations{"decoration", "foregroundDecoration"};
  for (const auto& [element, range] : result.elements()) {
    for (const std::string_view key : kDecorations) {
      const language::TovikElement* decoration = elementParam(*element, key);
      // The null test must come first, because the parameter lookups dereference the decoration.
      if (decoration == nullptr || !hasNamedParam(*decoration, "color") ||
          !hasNamedParam(*decoration, "gradient")) {
        continue;
      }
      const std::string parameter(key);
      // The range is that of the element holding the decoration, so the key in the message is what
      // leads the reader to the right place.
      diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, range,
                                                   "decoration_color_and_gradient",
                                                   decorationColorAndGradientMessages(parameter)));
    }
  }
}

}  // namespace tovik::analysis
