/*
 * Builds the text for a slot element left without an `id:` under a Scaffold, as an English and
 * Russian pair. Both end with a line ready to paste: name "AppBar" and slot "appBar" give `AppBar
 * id:appBar`, so the arguments must be in that order.
 */
#include "analysis/validators/slots/scaffold_slots_messages.h"

namespace tovik::analysis {

FindingMessages scaffoldSlotUntaggedMessages(const std::string& name, const std::string& slot) {
  return {"'" + name +
              "' has no `id:` on this Scaffold, so it becomes the BODY (the body is `id:body` or the first "
              "untagged "
              "child) — it will fill the screen and the real content below it will not render at all. Add `" +
              slot + "` as its id: `" + name + " id:" + slot + "`.",
          "У “" + name +
              "” нет `id:` внутри Scaffold, поэтому он становится BODY (body — это `id:body` или первый "
              "ребёнок без "
              "id) — он растянется на весь экран, а настоящий контент под ним не отрисуется вовсе. Задайте "
              "id: `" +
              name + " id:" + slot + "`."};
}

}  // namespace tovik::analysis
