/*
 * Builds the English and Russian text for a scrolling viewport that sits below an element asking
 * for an intrinsic size, filling in both element names and the axis.
 */
#include "analysis/validators/layout/viewport_intrinsics_messages.h"

namespace tovik::analysis {

FindingMessages viewportUnderIntrinsicMessages(const std::string& viewport, const std::string& measurer,
                                               const std::string& axis) {
  // English comes first, then Russian. The axis is pasted in as a parameter name, so "height"
  // gives `SizedBox height:…` in both texts.
  return {
      "'" + viewport + "' is a scrolling viewport and will not report an intrinsic size, but '" + measurer +
          "' above it asks for one — so the layout throws on every frame and the screen stays empty. Give "
          "it a "
          "fixed size on the way down (`SizedBox " +
          axis +
          ":…`), or use a `Column` with a `Repeat` inside — a run of children rather than a "
          "viewport.",
      "«" + viewport + "» — прокрутка, внутренний размер она не отдаёт, а «" + measurer +
          "» выше его спрашивает: раскладка падает на каждом кадре и экран остаётся пустым. Задайте по "
          "пути "
          "фиксированный размер (`SizedBox " +
          axis + ":…`) или возьмите `Column` с `Repeat` — это ряд детей, а не вьюпорт."};
}

}  // namespace tovik::analysis
