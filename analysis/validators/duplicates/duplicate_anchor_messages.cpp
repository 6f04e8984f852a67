/*
 * Builds the English and Russian text for a page-wide key that is taken a second time. The caller
 * passes the name without its "#", because both texts put `key:#` in front of it themselves.
 */
#include "analysis/validators/duplicates/duplicate_anchor_messages.h"

namespace tovik::analysis {

FindingMessages duplicateAnchorMessages(const std::string& anchor) {
  return {
      "`key:#" + anchor +
          "` is already used above. A hashed key is a name for the whole page — the app throws `Duplicate "
          "keys "
          "found` on a second one, and a page gets two elements with the same id. Give this one a name of "
          "its own.",
      "`key:#" + anchor +
          "` уже занято выше. Ключ с решёткой — имя на всю страницу: приложение на втором таком падает с "
          "«Duplicate keys found», а страница получает два элемента с одним id. Дайте этому своё имя."};
}

}  // namespace tovik::analysis
