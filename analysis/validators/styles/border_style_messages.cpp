/*
 * Words the two border style findings in English and Russian. Both describe a line that is still
 * drawn but solid: one because the style is unknown, the other because dashes need a uniform
 * border.
 */
#include "analysis/validators/styles/border_style_messages.h"

namespace tovik::analysis {

// The list of accepted styles is written out in both languages and must stay in step with the
// comparison in BorderStyleValidator::validate().
FindingMessages unknownBorderStyleMessages(const std::string& style) {
  return {"'" + style +
              "' is not a border style this renderer knows. Anything but "
              "`none` is read as `solid`, so the line "
              "is drawn — just not the one asked for, and with nothing "
              "said. Use `none`, `solid` or `dashed`.",
          "«" + style +
              "» — не тот стиль рамки, который движок знает. Всё, кроме "
              "`none`, читается как `solid`, поэтому "
              "линия рисуется — но не та, о которой просили, и молча. "
              "Возьмите `none`, `solid` или `dashed`."};
}

// `kind` is quoted as the author wrote it, and the two uniform kinds named here are the ones the
// validator exempts.
FindingMessages dashedOnEdgeBorderMessages(const std::string& kind) {
  return {
      "A dashed border is only drawn for a uniform one — `#border all` or `#border fromBorderSide`. "
      "On a "
      "single edge ('" +
          kind + "') it falls back to a solid line, with nothing said.",
      "Пунктир рисуется только у однородной рамки — `#border all` или `#border fromBorderSide`. На "
      "отдельной кромке («" +
          kind + "») он молча становится сплошной линией."};
}

}  // namespace tovik::analysis
