#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor/core/edit/text_change.h"
#include "editor/core/fs/screenshot_saver.h"
#include "quillon/views/stateful_view.h"

namespace quillon {
class TextureRegistrar;
}

namespace tovik::editor {

class DiagnosticsHub;
class EditorProjectState;
class EditSelectionController;
class EditSessionController;
class StudioParts;
class GuestInspectorBus;
class LocalEditorFileSystem;
class PreviewPanelWidgetState;
class ProjectService;

// The open project running beside the code editor: a guest process renders the entry document
// with the editor's unsaved text and is shown here at the chosen device size, its errors filed
// as issues of their source lines, and agents read and drive it.
class PreviewPanelWidget : public quillon::StatefulView {
 public:
  explicit PreviewPanelWidget(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}

  // The panel's own document as the host holds it, unsaved edits included; shared with the host,
  // never null.
  std::shared_ptr<const std::string> content = std::make_shared<const std::string>();
  // How `content` differs from the text before it, when its editor knows.
  TextChange contentChange;
  std::chrono::milliseconds debounceMs{300};
  std::shared_ptr<LocalEditorFileSystem> fileSystem;
  std::optional<std::string> filePath;
  // Borrowed from the host, which outlives the panel.
  ProjectService* projectService = nullptr;
  EditorProjectState* projectState = nullptr;
  // The studio's parts: the panel registers its session there and reads the code editor's.
  StudioParts* parts = nullptr;
  GuestInspectorBus* inspectorBus = nullptr;
  DiagnosticsHub* diagnosticsHub = nullptr;
  EditSelectionController* editSelection = nullptr;
  // Given the panel's edit runner and base texts, so the inspector's parameter edits share the
  // board's previews, writes and undo history.
  EditSessionController* editSession = nullptr;
  // Where the guest's frames arrive; without one the guest area stays black.
  quillon::TextureRegistrar* textures = nullptr;
  // The element tree is polled while this is set.
  bool inspectorOpen = false;
  // Inside the studio shell: framed device on a dotted canvas.
  bool studioChrome = false;
  std::function<void(const std::string& path, std::int64_t line)> onOpenSource;
  std::function<void()> onShowProblems;
  // Reads a studio interface document by name ("chrome/preview_toolbar"); with it the toolbar is
  // that document over the native toolbar.
  std::function<base::Future<std::optional<std::string>>(const std::string& name)> loadMarkup;
  // Where the screenshot action asks to save its PNG.
  SaveDialog saveDialog;
  // The host's snack-bar messenger; without one the panel's short messages are not shown.
  std::function<void(const std::string& message)> showSnackBar;
  // Told the panel's state once it has started, and again when it goes.
  std::function<void(PreviewPanelWidgetState&)> attach;
  std::function<void(PreviewPanelWidgetState&)> detach;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "PreviewPanelWidget"; }
};

}  // namespace tovik::editor
