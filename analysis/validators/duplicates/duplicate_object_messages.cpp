/*
 * Words the finding about a second `#name` line under one element, in English and Russian; the
 * name comes without "#", which the texts add at each mention.
 */
#include "analysis/validators/duplicates/duplicate_object_messages.h"

namespace tovik::analysis {

FindingMessages duplicateObjectMessages(const std::string& name) {
  return {"A second `#" + name +
              "` on the same element REPLACES the first, which is dropped whole and "
              "silently. Merge them into one `#" +
              name + "` line.",
          "Второй `#" + name +
              "` у того же элемента ЗАМЕНЯЕТ первый, и первый пропадает целиком и молча. "
              "Слейте их в одну строку `#" +
              name + "`."};
}

}  // namespace tovik::analysis
