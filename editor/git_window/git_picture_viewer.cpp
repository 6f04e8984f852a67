/*
 * Opens snapshots held by the git session in a viewer, one alone or several as a gallery, with a
 * save dialog for screenshots.
 */
#include "editor/git_window/git_picture_viewer.h"

#include "editor/services/editor_locale.h"

#include "editor/git_window/git_action.h"
#include "editor/plugin/portal_save_dialog.h"
#include "git/session/git_session.h"
#include "editor/widgets/image_gallery/image_gallery.h"

namespace tovik::editor {
namespace {

// Asks for the dialog text at each call, so none is kept from an earlier one.
SaveDialog screenshotSaver() { return portalSaveDialog(editorLocaleTexts()->fileChooserSaveScreenshot(), nullptr); }

}  // namespace

void showGitPicture(quillon::BuildContext& context, const GitSession& session, const std::string& key) {
  (void)showChatImageViewer(context, session.snapshotBytes(key), screenshotSaver());
}

// A picture without bytes stays in the list with empty data, so the positions still match
// gallery.start.
void showGitGallery(quillon::BuildContext& context, const GitSession& session, const GitGallery& gallery) {
  std::vector<GalleryImage> pictures;
  for (const GitGalleryPicture& picture : gallery.pictures)
    pictures.push_back({session.snapshotBytes(picture.key).value_or(std::vector<std::uint8_t>{}),
                        picture.caption, "tovik-screenshot.png"});
  (void)showImageGallery(context, std::move(pictures), gallery.start, screenshotSaver());
}

}  // namespace tovik::editor
