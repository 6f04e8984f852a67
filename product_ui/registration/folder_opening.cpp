/*
 * Runs the folder chooser without waiting for it, then either opens the chosen folder or offers
 * templates for it. The callbacks hold copies of the asker and the opening, so both survive this
 * function's return.
 */
#include "product_ui/registration/folder_opening.h"

#include "editor/services/editor_locale.h"

#include "quillon/views/element.h"

namespace tovik::product_ui {

void openFolderFromDisk(ShownContext asker, FolderOpening opening) {
  editor::FileChooserRequest request;
  request.kind = editor::FileChooserRequest::Kind::folder;
  request.title = editor::editorLocaleTexts()->fileChooserOpenFolder();
  auto dialog = opening.dialog;
  editor::FileChooserFallback fallback =
      [asker, dialog](const editor::FileChooserRequest& asked) -> base::Future<std::optional<std::string>> {
    // The screen is looked up when the fallback runs, not when the request is made.
    quillon::Element* shown = asker ? asker() : nullptr;
    if (!shown || !dialog) return base::makeReadyFuture(std::optional<std::string>());
    return dialog(*shown, asked);
  };
  base::detach(opening.choose(std::move(request), std::move(fallback))
      .then([asker, opening](const std::optional<std::string>& folder) {
        if (!folder || folder->empty()) return;
        // A folder that holds a project opens even if the asking screen is gone.
        if (opening.holdsProject(*folder)) {
          opening.openProject(*folder);
          return;
        }
        if (quillon::Element* shown = asker ? asker() : nullptr) opening.offerTemplates(*shown, *folder);
      }));
}

}  // namespace tovik::product_ui
