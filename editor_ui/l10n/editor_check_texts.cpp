/*
 * Provides one set of Russian messages for refused input, built on the first call and shared by
 * the calls after it.
 */
#include "editor_ui/l10n/editor_check_texts.h"

namespace tovik::editor_ui {

const EditorCheckTexts& editorCheckTexts() {
  // A static inside the function is built once even if threads arrive together, and is ready for
  // callers that run during static initialisation. Texts that end in a blank, such as "Уже занято:
  // ", are beginnings to which the caller adds the value.
  static const EditorCheckTexts texts{
      .unknownAction = "Неизвестное действие",
      .builtinKeys = "Это сочетание разбирает сам редактор кода — переназначить его нельзя",
      .noSuchKeys = "Такого сочетания не бывает",
      .keysNeedModifier = "Нужен модификатор: обычная клавиша печатает букву",
      .keysTaken = "Уже занято: ",
      .expectedOneOf = "Ожидается одно из: ",
      .emptyValue = "Пустое значение",
      .expectedNumber = "Ожидается число, например 16",
      .expectedBoolean = "Ожидается true или false",
      .expectedColour = "Ожидается цвет: #RRGGBB, #AARRGGBB или 0xAARRGGBB",
      .valueNotParsed = "Значение не разобрано",
      .noElementSelected = "Элемент не выделен",
      .elementNotFoundInFile = "Не удалось найти элемент в файле ",
      .notANumber = "Не число: ",
      .notAColour = "Не цвет: ",
      .themeNotAnObject = "Файл темы не является JSON-объектом: ",
      .projectNotOpen = "Проект не открыт",
      .previewNotOpen = "Превью не открыто — править нечем",
  };
  return texts;
}

}  // namespace tovik::editor_ui
