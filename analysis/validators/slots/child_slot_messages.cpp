/*
 * Supplies the fixed English and Russian text for a `child` that ends a `#` line; it takes no
 * arguments because the wording does not depend on the line.
 */
#include "analysis/validators/slots/child_slot_messages.h"

namespace tovik::analysis {

FindingMessages childOnObjectMessages() {
  return {
      "`child` on a `#`-object line is not a slot — the caller's subtree is dropped WHOLE, with nothing "
      "reported. "
      "Move `child` to the element line above (`Padding child`).",
      "`child` на строке `#`-объекта слотом не является — поддерево вызывающего пропадает ЦЕЛИКОМ и молча. "
      "Перенесите `child` на строку элемента выше (`Padding child`)."};
}

}  // namespace tovik::analysis
