/*
 * Builds the notice for a failed save as one sentence on the cause and one on what to do next. A
 * full disk replaces the system's reason with advice to free space; otherwise the reason is
 * followed by a full stop added here.
 */
#include "editor_ui/l10n/save_failure_texts.h"

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor_ui {

std::string saveFailedNotice(const EditorLocalizations& texts, const std::string& file, bool diskFull,
                             const std::string& reason) {
  if (texts.isRussian()) {
    if (diskFull)
      return "Не удалось сохранить " + file + ": диск заполнен. Правка сохранена в редакторе — освободите место "
                                             "на диске и сохраните снова.";
    return "Не удалось сохранить " + file + ": " + reason + ". Правка сохранена в редакторе — сохраните снова.";
  }
  if (diskFull)
    return file + " could not be saved: the disk is full. Your edit is kept in the editor — free some space on "
                  "the disk and save again.";
  return file + " could not be saved: " + reason + ". Your edit is kept in the editor — save again.";
}

}  // namespace tovik::editor_ui
