/*
 * Checks the `style` of borders inside an element's decorations. For each parsed element it goes
 * from decoration to border, gathers the border and its sides that may carry a style, and tests
 * each one. The border's kind is read once and applies to all its sides. Findings use the range of
 * the element that owns the decoration, not of the side.
 */
#include "analysis/validators/styles/border_style_validator.h"

#include <array>
#include <string>

#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"
#include "analysis/validators/styles/border_style_messages.h"
#include "language/elements/tovik_element.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

constexpr std::array<std::string_view, 2> kDecorations{"decoration", "foregroundDecoration"};

// The border itself when it has a style, then each side given as an element.
std::vector<const TovikElement*> sidesOf(const TovikElement& border) {
  // The pointers refer to elements of the parsed tree and own nothing, so they are valid only
  // while the analysis result lives.
  static constexpr std::array<std::string_view, 9> kSides{"side",  "top", "bottom",     "left",    "right",
                                                          "start", "end", "horizontal", "vertical"};
  std::vector<const TovikElement*> sides;
  if (hasNamedParam(border, "style")) sides.push_back(&border);
  for (const std::string_view key : kSides) {
    if (const TovikElement* side = elementParam(border, key)) sides.push_back(side);
  }
  return sides;
}

// The kind is the first positional value, as in `#border all`. Without one, or when it is not
// text, the border counts as "all" and dashes are accepted.
std::string kindOf(const TovikElement& border) {
  if (!border.positional.empty() && border.positional.front().isText())
    return border.positional.front().asText();
  return "all";
}

}  // namespace

void BorderStyleValidator::validate(const AnalysisResult& result,
                                    std::vector<Diagnostic>& diagnostics) const {
  for (const auto& [element, range] : result.elements()) {
    for (const std::string_view decorationKey : kDecorations) {
      const TovikElement* decoration = elementParam(*element, decorationKey);
      const TovikElement* border = decoration != nullptr ? elementParam(*decoration, "border") : nullptr;
      if (border == nullptr) continue;
      const std::string kind = kindOf(*border);
      for (const TovikElement* side : sidesOf(*border)) {
        const std::optional<std::string> style = textParam(*side, "style");
        // A side without a textual style gives nothing to compare and is passed over.
        if (!style) continue;
        if (*style != "none" && *style != "solid" && *style != "dashed") {
          diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, range,
                                                       "unknown_border_style",
                                                       unknownBorderStyleMessages(*style)));
          continue;
        }
        // With kind "only", a dashed `top` and a dashed `bottom` give two findings on the same
        // range, while kind "all" gives none.
        if (*style == "dashed" && kind != "all" && kind != "fromBorderSide") {
          diagnostics.push_back(diagnosticWithMessages(
              DiagnosticSeverity::warning, range, "dashed_on_edge_border", dashedOnEdgeBorderMessages(kind)));
        }
      }
    }
  }
}

}  // namespace tovik::analysis
