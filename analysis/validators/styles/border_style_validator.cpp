#include "analysis/validators/styles/border_style_validator.h"

#include <array>
#include <string>

#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"
#include "language/elements/tovik_element.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

constexpr std::array<std::string_view, 2> kDecorations{"decoration", "foregroundDecoration"};

// The border itself when it has a style, then each side given as an element.
std::vector<const TovikElement*> sidesOf(const TovikElement& border) {
  static constexpr std::array<std::string_view, 9> kSides{"side",  "top", "bottom",     "left",    "right",
                                                          "start", "end", "horizontal", "vertical"};
  std::vector<const TovikElement*> sides;
  if (hasNamedParam(border, "style")) sides.push_back(&border);
  for (const std::string_view key : kSides) {
    if (const TovikElement* side = elementParam(border, key)) sides.push_back(side);
  }
  return sides;
}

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
        if (!style) continue;
        if (*style != "none" && *style != "solid" && *style != "dashed") {
          diagnostics.push_back(Diagnostic{DiagnosticSeverity::warning, range,
                                           "'" + *style +
                                               "' is not a border style this renderer knows. Anything but "
                                               "`none` is read as `solid`, so the line "
                                               "is drawn — just not the one asked for, and with nothing "
                                               "said. Use `none`, `solid` or `dashed`.",
                                           "unknown_border_style",
                                           "«" + *style +
                                               "» — не тот стиль рамки, который движок знает. Всё, кроме "
                                               "`none`, читается как `solid`, поэтому "
                                               "линия рисуется — но не та, о которой просили, и молча. "
                                               "Возьмите `none`, `solid` или `dashed`."});
          continue;
        }
        if (*style == "dashed" && kind != "all" && kind != "fromBorderSide") {
          diagnostics.push_back(Diagnostic{
              DiagnosticSeverity::warning, range,
              "A dashed border is only drawn for a uniform one — `#border all` or `#border fromBorderSide`. "
              "On a "
              "single edge ('" +
                  kind + "') it falls back to a solid line, with nothing said.",
              "dashed_on_edge_border",
              "Пунктир рисуется только у однородной рамки — `#border all` или `#border fromBorderSide`. На "
              "отдельной кромке («" +
                  kind + "») он молча становится сплошной линией."});
        }
      }
    }
  }
}

}  // namespace tovik::analysis
