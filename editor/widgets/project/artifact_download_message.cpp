#include "editor/widgets/project/artifact_download_message.h"

#include "editor_ui/l10n/editor_localizations.h"
#include "render/components/toast/tovik_toast.h"

namespace tovik::editor {

void showArtifactDownloadFailed(quillon::BuildContext& context) {
  const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
  const bool russian = texts && texts->isRussian();
  render::TovikToast::show(context,
                           russian ? "Не удалось скачать артефакт" : "Could not download the artifact");
}

}  // namespace tovik::editor
