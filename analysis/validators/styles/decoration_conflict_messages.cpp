/*
 * Words the finding for a decoration with two competing fills, in English and Russian. `parameter`
 * comes without its `#`, which is added here: "decoration" is shown as '#decoration'.
 */
#include "analysis/validators/styles/decoration_conflict_messages.h"

namespace tovik::analysis {

FindingMessages decorationColorAndGradientMessages(const std::string& parameter) {
  return {"'#" + parameter +
              "' sets both `color` and `#gradient`. A BoxDecoration takes one or the other, so one of them "
              "is "
              "dropped and the element renders flat — with nothing said. Keep the fill or keep the gradient.",
          "«#" + parameter +
              "» задаёт и `color`, и `#gradient`. `BoxDecoration` принимает что-то одно, поэтому второе "
              "отбрасывается и элемент рисуется плоским — молча. Оставьте либо заливку, либо градиент."};
}

}  // namespace tovik::analysis
