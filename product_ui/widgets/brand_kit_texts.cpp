#include "product_ui/widgets/brand_kit_texts.h"

#include <map>
#include <utility>

namespace tovik::product_ui {

std::string brandKitText(const std::string& key, bool russian) {
  static const std::map<std::string, std::pair<const char*, const char*>> texts = {
      {"title", {"Brand Kits", "Бренд-киты"}},
      {"subtitle",
       {" reusable kits — apply one to a project from its Design system tab",
        " переиспользуемых китов — применяются к проекту во вкладке «Дизайн-система»"}},
      {"add", {"Add Brand Kit", "Добавить бренд-кит"}},
      {"searchHint", {"Search Brand Kits…", "Поиск Brand Kit…"}},
      {"all", {"All", "Все"}},
      {"figma", {"Figma", "Figma"}},
      {"json", {"JSON", "JSON"}},
      {"manual", {"Manual", "Вручную"}},
      {"instagram", {"Instagram", "Instagram"}},
      {"gridView", {"Grid view", "Сетка"}},
      {"listView", {"List view", "Список"}},
      {"updated", {"Updated ", "Обновлён "}},
      {"edit", {"Edit", "Редактировать"}},
      {"duplicate", {"Duplicate", "Дублировать"}},
      {"export", {"Export JSON", "Экспорт JSON"}},
      {"delete", {"Delete", "Удалить"}},
      {"logos", {" logos", " логотипа"}},
      {"headline", {"Headline", "Заголовок"}},
      {"body", {"Body", "Текст"}},
      {"emptyTitle", {"No Brand Kits yet", "Пока нет Brand Kit’ов"}},
      {"emptyHint", {"Create one with “Add Brand Kit”.", "Создайте первый через «Добавить Brand Kit»."}},
      {"noMatch", {"No Brand Kits match your filter", "Нет Brand Kit’ов по выбранному фильтру"}},
      {"cancel", {"Cancel", "Отмена"}},
      {"deleteTitle", {"Delete Brand Kit?", "Удалить Brand Kit?"}},
      {"editorMissing",
       {"The editor’s interface could not be loaded. Check that the layout project (assets/editor_ui) is "
        "checked out.",
        "Интерфейс редактора не загрузился. Проверьте, что проект вёрстки (assets/editor_ui) выгружен."}},
      {"save", {"Save", "Сохранить"}},
      {"deleteKit", {"Delete kit", "Удалить кит"}},
      {"saveFailed", {"The kit could not be saved: ", "Не удалось сохранить кит: "}},
      {"createFailed", {"The kit could not be created: ", "Не удалось создать кит: "}},
      {"deleteFailed", {"The kit could not be deleted: ", "Не удалось удалить кит: "}},
  };
  auto found = texts.find(key);
  if (found == texts.end()) return key;
  return russian ? found->second.second : found->second.first;
}

std::string brandKitDeleteQuestion(const std::string& name, bool russian) {
  if (russian)
    return "«" + name +
           "» будет удалён безвозвратно. Проекты, где он применён, сохранят материализованную тему.";
  return "\"" + name + "\" will be permanently deleted. Projects that use it keep their materialized theme.";
}

}  // namespace tovik::product_ui
