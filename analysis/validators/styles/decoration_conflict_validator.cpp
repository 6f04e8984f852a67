#include "analysis/validators/styles/decoration_conflict_validator.h"

#include <array>
#include <string>

#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"

namespace tovik::analysis {

void DecorationConflictValidator::validate(const AnalysisResult& result,
                                           std::vector<Diagnostic>& diagnostics) const {
  static constexpr std::array<std::string_view, 2> kDecorations{"decoration", "foregroundDecoration"};
  for (const auto& [element, range] : result.elements()) {
    for (const std::string_view key : kDecorations) {
      const language::TovikElement* decoration = elementParam(*element, key);
      if (decoration == nullptr || !hasNamedParam(*decoration, "color") ||
          !hasNamedParam(*decoration, "gradient")) {
        continue;
      }
      const std::string parameter(key);
      diagnostics.push_back(Diagnostic{
          DiagnosticSeverity::warning, range,
          "'#" + parameter +
              "' sets both `color` and `#gradient`. A BoxDecoration takes one or the other, so one of them "
              "is "
              "dropped and the element renders flat — with nothing said. Keep the fill or keep the gradient.",
          "decoration_color_and_gradient",
          "«#" + parameter +
              "» задаёт и `color`, и `#gradient`. `BoxDecoration` принимает что-то одно, поэтому второе "
              "отбрасывается и элемент рисуется плоским — молча. Оставьте либо заливку, либо градиент."});
    }
  }
}

}  // namespace tovik::analysis
