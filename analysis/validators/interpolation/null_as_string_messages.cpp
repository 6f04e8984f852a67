/*
 * Builds the fixed English and Russian texts for a comparison with quoted `null`; both explain
 * that the condition is always false.
 */
#include "analysis/validators/interpolation/null_as_string_messages.h"

namespace tovik::analysis {

FindingMessages nullAsStringMessages() {
  return {
      "Comparing with the text \"null\" — `null` is a literal here, so this is always false.",
      "Сравнение с текстом «null» — в этом формате `null` литерал, поэтому условие всегда ложно и ветка не "
      "сработает ни разу."};
}

}  // namespace tovik::analysis
