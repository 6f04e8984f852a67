/*
 * Builds the fixed English and Russian texts for a placeholder in a plain string; both offer two
 * ways out, a `$` prefix or no quotes.
 */
#include "analysis/validators/interpolation/flat_interpolation_messages.h"

namespace tovik::analysis {

FindingMessages flatInterpolationMessages() {
  return {
      "An expression in a plain string is not evaluated — prefix the literal with `$` "
      "(`$\"…${x}…\"`) or drop "
      "the quotes for a bare expression.",
      "Выражение в обычной строке не вычислится — на экран уедут сами скобки. Нужен шаблон с "
      "префиксом `$`: "
      "`$\"…${x}…\"`, либо выражение без кавычек."};
}

}  // namespace tovik::analysis
