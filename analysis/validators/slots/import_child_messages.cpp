/*
 * Supplies the fixed English and Russian text for a line indented under an `import`. It covers two
 * causes, a wrong indent and a note written with `#`, and so offers two remedies.
 */
#include "analysis/validators/slots/import_child_messages.h"

namespace tovik::analysis {

FindingMessages importChildMessages() {
  return {
      "An `import` takes no children, so this indented line is dropped and never renders. A TOVIK "
      "comment is "
      "`//` — a `#` opens an object, which is why a hash written as a note becomes markup. Unindent the "
      "line, "
      "or make it a `//` comment.",
      "У `import` нет детей, поэтому строка с отступом выбрасывается и не отрисуется никогда. "
      "Комментарий в "
      "TOVIK — это `//`; решётка открывает объект, поэтому пояснение, написанное решёткой, оказывается "
      "разметкой. Уберите отступ или сделайте строку комментарием `//`."};
}

}  // namespace tovik::analysis
