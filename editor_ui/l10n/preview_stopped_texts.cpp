/*
 * Returns one of two fixed text sets; both are built on the first call and last until the program
 * exits, so callers may keep the reference after the localisations have gone.
 */
#include "editor_ui/l10n/preview_stopped_texts.h"

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor_ui {

const PreviewStoppedTexts& previewStoppedTexts(const EditorLocalizations& texts) {
  static const PreviewStoppedTexts english{"The preview stopped: its engine ended several times in a row.",
                                           "Restart"};
  static const PreviewStoppedTexts russian{"Превью остановлено: его движок завершился несколько раз подряд.",
                                           "Перезапустить"};
  return texts.isRussian() ? russian : english;
}

}  // namespace tovik::editor_ui
