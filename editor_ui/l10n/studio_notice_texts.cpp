/*
 * Supplies the notification texts for the language in use; the opening and closing quotation marks
 * belong to the two download parts, so the caller adds just the name between them.
 */
#include "editor_ui/l10n/studio_notice_texts.h"

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor_ui {

const StudioNoticeTexts& studioNoticeTexts(const EditorLocalizations& texts) {
  static const StudioNoticeTexts english{"The agent has finished and is waiting", "Could not download \u201c",
                                         "\u201d"};
  static const StudioNoticeTexts russian{"Агент закончил и ждёт вас", "Не удалось скачать «", "»"};
  return texts.isRussian() ? russian : english;
}

}  // namespace tovik::editor_ui
