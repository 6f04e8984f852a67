/*
 * Builds the Russian status fragments on the first call and shares that one object; their outer
 * spaces join them to a name or number.
 */
#include "editor_ui/l10n/editor_status_texts.h"

namespace tovik::editor_ui {

const EditorStatusTexts& editorStatusTexts() {
  static const EditorStatusTexts texts{
      .layoutNotLoaded = " — вёрстка не загрузилась",
      .chatLayoutNotLoaded = " — вёрстка чата не загрузилась",
      .translationOf = "перевод: ",
      .pictureNotSaved = "Картинку не удалось сохранить в проект: ",
      .megabytes = " МБ",
  };
  return texts;
}

}  // namespace tovik::editor_ui
