/*
 * Turns each save request into a portal file request of the save kind, with one fixed title and
 * the name the request suggests.
 */
#include "editor/plugin/portal_save_dialog.h"

namespace tovik::editor {

SaveDialog portalSaveDialog(std::string title, FileChooserFallback fallback) {
  return [title = std::move(title), fallback = std::move(fallback)](SaveDialogRequest request) {
    FileChooserRequest asked;
    asked.kind = FileChooserRequest::Kind::save;
    asked.title = title;
    asked.suggestedName = std::move(request.suggestedName);
    return chooseFileWithPortal(std::move(asked), fallback);
  };
}

}  // namespace tovik::editor
