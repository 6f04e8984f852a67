/*
 * Asks for a save path by giving the portal's save dialog an in-window dialog to fall back on, and
 * passes the pair to chooseSaveLocation.
 */
#include "product_ui/registration/download_location.h"

#include "editor/core/fs/portal_file_chooser.h"
#include "editor/core/fs/screenshot_saver.h"
#include "editor/plugin/file_path_dialog.h"
#include "editor/plugin/portal_save_dialog.h"
#include "editor/services/editor_locale.h"
#include "quillon/views/element.h"

namespace tovik::product_ui {

base::Future<std::optional<std::string>> chooseDownloadLocation(quillon::Element& context,
                                                                base::LifetimeToken shown,
                                                                const std::string& suggestedName) {
  // The desktop's dialog answers later, and the person may have left the screen by then.
  return editor::chooseSaveLocation(
      suggestedName,
      editor::portalSaveDialog(editor::editorLocaleTexts()->fileChooserDownloadApp(), [&context, shown](const editor::FileChooserRequest& asked) {
        // The context is captured by reference, so the token is tested before it is touched. An
        // ended token answers with a ready empty result, so the future still completes.
        if (shown.ended()) return base::makeReadyFuture(std::optional<std::string>());
        return editor::showFilePathDialog(context, asked);
      }));
}

}  // namespace tovik::product_ui
