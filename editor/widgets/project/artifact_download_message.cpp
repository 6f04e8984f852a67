/*
 * Shows a localised toast when an artifact download fails, using the English texts if the context
 * has no localisations.
 */
#include "editor/widgets/project/artifact_download_message.h"

#include "editor_ui/l10n/editor_localizations.h"
#include "render/components/toast/tovik_toast.h"

namespace tovik::editor {

void showArtifactDownloadFailed(quillon::BuildContext& context) {
  render::TovikToast::show(context, editor_ui::editorLocalizationsOrEnglish(context)->buildsArtifactDownloadFailed());
}

}  // namespace tovik::editor
