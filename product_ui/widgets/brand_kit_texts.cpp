/*
 * Maps short text keys to methods of the localizations object and calls the matching one. Callers
 * can thus keep a label as plain data, such as a source name or a menu value, and resolve it when
 * they draw.
 */
#include "product_ui/widgets/brand_kit_texts.h"

#include <map>

namespace tovik::product_ui {

std::string brandKitText(const std::string& key, const editor_ui::EditorLocalizations& texts) {
  using Texts = editor_ui::EditorLocalizations;
  // Built once, on the first call. It stores pointers to methods and not finished strings, so the
  // one table serves every language: the text comes from whichever object the caller passes.
  static const std::map<std::string, std::string (Texts::*)() const> members = {
      {"title", &Texts::brandKitsTitle},
      {"add", &Texts::brandKitsAdd},
      {"searchHint", &Texts::brandKitsSearchHint},
      {"all", &Texts::diagnosticsAll},
      {"figma", &Texts::brandKitSourceFigma},
      {"json", &Texts::brandKitSourceJson},
      {"manual", &Texts::brandKitSourceManual},
      {"instagram", &Texts::brandKitSourceInstagram},
      {"gridView", &Texts::brandKitsGridView},
      {"listView", &Texts::brandKitsListView},
      {"edit", &Texts::brandKitEdit},
      {"duplicate", &Texts::brandKitDuplicate},
      {"export", &Texts::brandKitExportJson},
      {"delete", &Texts::deleteLabel},
      {"headline", &Texts::brandKitFontHeadline},
      {"body", &Texts::brandKitFontBody},
      {"emptyTitle", &Texts::brandKitsEmptyTitle},
      {"emptyHint", &Texts::brandKitsEmptyHint},
      {"noMatch", &Texts::brandKitsNoMatch},
      {"cancel", &Texts::cancel},
      {"deleteTitle", &Texts::brandKitDeleteTitle},
      {"editorMissing", &Texts::brandKitEditorMissing},
      {"save", &Texts::brandKitSave},
      {"deleteKit", &Texts::brandKitDeleteKit},
      {"saveFailed", &Texts::brandKitSaveFailed},
      {"createFailed", &Texts::brandKitCreateFailed},
      {"deleteFailed", &Texts::brandKitDeleteFailed},
  };
  auto found = members.find(key);
  if (found == members.end()) return key;
  // The outer parentheses are required, because a call binds tighter than the .* operator.
  return (texts.*found->second)();
}

}  // namespace tovik::product_ui
