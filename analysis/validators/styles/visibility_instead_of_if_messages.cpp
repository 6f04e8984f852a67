/*
 * Holds the fixed texts for two opposite mistakes with conditional elements, in English and
 * Russian. One sends the author from `if:` to `Visibility`, the other from `Visibility` to `if:`,
 * and both rest on the same rule: a parent strikes an `if:` child from its list, while a
 * `Visibility` stays in it.
 */
#include "analysis/validators/styles/visibility_instead_of_if_messages.h"

namespace tovik::analysis {

FindingMessages ifOnRootMessages() {
  return {
      "`if:` is acted on by the PARENT, which strikes the child from its list. This element is the root "
      "— it has "
      "no parent, so the condition does nothing. Wrap it in a `Visibility` instead, or move the "
      "condition to "
      "whoever mounts this fragment.",
      "`if:` исполняет РОДИТЕЛЬ, вычёркивая ребёнка из своего списка. Этот элемент — корень, родителя у "
      "него нет, "
      "поэтому условие не действует. Оберните в `Visibility` или перенесите условие туда, где фрагмент "
      "монтируется."};
}

FindingMessages visibilityInsteadOfIfMessages() {
  return {
      "'Visibility' collapses to nothing but stays a CHILD, so `spacing` "
      "still pays it a gap and positional rules "
      "still count it. If the element simply should not be there, put `if:` "
      "on it instead and drop the wrapper.",
      "«Visibility» схлопывается в ноль, но остаётся РЕБЁНКОМ: `spacing` всё "
      "равно платит ему промежуток, а "
      "позиционные правила его считают. Если элемента просто не должно быть — "
      "поставьте ему `if:` и уберите "
      "обёртку."};
}

}  // namespace tovik::analysis
