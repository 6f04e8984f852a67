/*
 * Builds the English and Russian warning that names both scrollers, their shared direction and two
 * ways to end the conflict.
 */
#include "analysis/validators/layout/nested_scroller_messages.h"

namespace tovik::analysis {

// `inner` is the scroller that gets the finding and `outer` the one around it; swapping them would
// advise `physics:never` for the wrong element. One flag picks the direction word in both
// languages, so the two texts cannot disagree.
FindingMessages nestedScrollerMessages(const std::string& inner, bool horizontal, const std::string& outer) {
  return {
      "'" + inner + "' scrolls " + (horizontal ? "horizontally" : "vertically") + " inside '" + outer +
          "', which scrolls the same way. The inner one takes the wheel, so the page under the cursor "
          "stands "
          "still while a block nobody aimed at moves. Add `physics:never` to it, or use a `Column` with a "
          "`Repeat` inside, which is not a scroller at all.",
      "«" + inner + "» прокручивается " + (horizontal ? "по горизонтали" : "по вертикали") + " внутри «" +
          outer +
          "», который прокручивается так же. Колесо забирает внутренний, поэтому страница под курсором "
          "стоит, а "
          "едет блок, в который никто не целился. Поставьте ему `physics:never` или возьмите `Column` с "
          "`Repeat` "
          "внутри — это не прокрутка вовсе."};
}

}  // namespace tovik::analysis
