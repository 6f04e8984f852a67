/*
 * Chooses the toolbar's tooltips by language from two static sets. The strings fill the struct by
 * position (restart, Chrome, browser), so a swapped pair would compile and label the wrong button.
 */
#include "editor_ui/l10n/preview_toolbar_texts.h"

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor_ui {

const PreviewToolbarTexts& previewToolbarTexts(const EditorLocalizations& texts) {
  static const PreviewToolbarTexts english{"Hot-restart the preview (recreate the engine)",
                                           "Open in Chrome (a separate window)", "Open in the browser"};
  static const PreviewToolbarTexts russian{"Перезапустить превью (пересоздать движок)",
                                           "Открыть в Chrome (отдельное окно)", "Открыть в браузере"};
  return texts.isRussian() ? russian : english;
}

}  // namespace tovik::editor_ui
