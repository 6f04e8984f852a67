#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/owner_bound_promise.h"
#include "base/async/stream_controller.h"
#include "language/elements/tovik_root_element.h"
#include "preview_engine/client/preview_diagnostics.h"
#include "preview_engine/client/preview_selection_path.h"
#include "preview_engine/client/preview_source_location.h"
#include "quillon/foundation/geometry.h"
#include "quillon/foundation/key.h"
#include "quillon/services/standard_message_codec.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace quillon {
class HeadlessHost;
class RenderBox;
}  // namespace quillon

namespace tovik::preview_engine {

class FileViewFactory;
class GuestInspector;

// The label and the box (in preview-root coordinates) drawn over a hovered or selected element.
struct PreviewBadge {
  std::string label;
  quillon::Rect rect;
  bool operator==(const PreviewBadge&) const = default;
};

// The guest preview: the document of the studio's project rendered headless, with the state
// the studio's commands change. Every load or render carries a generation, and a result
// that a newer one overtook is dropped.
class PreviewGuest {
 public:
  using SendEvent = std::function<void(const std::string& kind, quillon::EncodableMap data)>;

  // What the guest resets when the previewed project changes.
  struct ProjectHooks {
    std::function<void()> resetStorage;
    std::function<void()> resetRecords;
  };

  PreviewGuest(quillon::HeadlessHost& host, SendEvent sendToHost);
  ~PreviewGuest();
  // Its coroutines go on after a wait only while it lives (the owner-bound promise below).
  [[nodiscard]] base::LifetimeToken waitToken() const { return alive_.token(); }

  // Shows the first view and tells the studio the guest is ready.
  void start(const std::optional<std::string>& initialDocument);
  // One command from the studio. Throws std::invalid_argument for an argument of the wrong kind.
  base::Future<void> handleHostCommand(const quillon::MethodCall& command);
  // Lays the guest out at the size the studio shows it at. One that comes while a picture is
  // being taken waits until the picture is done, and then holds.
  void resize(quillon::Size logicalSize, double devicePixelRatio);

  int64_t generation() const { return generation_; }
  const std::optional<std::string>& documentPath() const { return documentPath_; }
  const std::optional<std::string>& projectDir() const { return projectDir_; }
  const std::string& projectRoot() const { return projectRoot_; }
  // The folder of the current document, and the unsaved texts of the last "renderPreview".
  const std::string& baseFolder() const { return baseFolder_; }
  // The unsaved texts of the last render, kept once: the view factory's (a large document's text is among them).
  const std::map<std::string, std::string>& overrides() const;
  PreviewDiagnostics& diagnostics() { return diagnostics_; }
  // The views of route paths, installed as the renderer's view factory.
  const std::shared_ptr<FileViewFactory>& viewFactory() const { return viewFactory_; }
  // One event after every successful render; interface documents shown inside the preview
  // reload on it.
  base::Stream<render::TovikContentSignal> rendered() const { return rendered_.stream(); }
  const std::optional<PreviewBadge>& selectionBadge() const { return selectionBadge_; }
  const std::optional<PreviewBadge>& hoverBadge() const { return hoverBadge_; }
  bool selectMode() const { return selectMode_; }

  // A hover and a press on the select layer, in the guest window's logical coordinates.
  void pickHover(quillon::Offset windowPoint);
  void pickCommit(quillon::Offset windowPoint);

  // Asks for a frame now; the guest window is never driven by a display.
  std::function<void()> forceGuestFrame;
  // Told what the guest skipped of the project, such as a font file that is not a font.
  std::function<void(const std::string& problem)> reportProblem;
  ProjectHooks projectHooks;

 private:
  base::Future<void> loadDocument(std::string path);
  base::Future<void> renderEntry(std::string entryPath, std::map<std::string, std::string> unsavedTexts);
  base::Future<void> renderContent(std::string text, std::optional<int64_t> generation);
  base::Future<std::optional<std::string>> loadImport(const std::string& name);
  base::Future<void> captureScreenshot(quillon::EncodableValue requestId, double pixelRatio);
  void setError(const std::string& message);
  void setDocumentPath(const std::string& path);
  void installProjectMarkupHooks();
  base::Future<void> warmCaches(const language::TovikRootElement& root);
  void refreshAmbientSources(const std::string& documentFolder);
  base::Future<void> registerProjectFonts();
  void rebuild();
  std::string fileName() const;
  void afterNextFrame(std::function<void()> callback);
  // Runs now, or after the frame that draws a render built but not yet drawn, so an answer
  // speaks of what the screen shows.
  void whenDrawn(std::function<void()> callback);

  void inspectState(const quillon::EncodableValue& requestId);
  void setState(const quillon::EncodableValue& arguments);
  void highlightElement(const quillon::EncodableValue& arguments);
  void highlightDrawnElement(const quillon::EncodableValue& arguments);
  void clearHighlight(const quillon::EncodableValue& requestId);
  // With `sinceTree`, the stamp of the tree the asker holds: unchanged since, only that is said.
  void inspectTree(const quillon::EncodableValue& requestId, const std::optional<std::string>& sinceTree);
  void answerTree(const quillon::EncodableValue& requestId, const std::optional<std::string>& sinceTree);
  // The stamp of the newest frame's tree: the process and the frame's number.
  std::string treeStamp() const;
  void inspectScreen(const quillon::EncodableValue& requestId);
  void answerScreenFacts(const quillon::EncodableValue& requestId);
  std::string everyRowsScreenFacts(quillon::RenderBox& root);
  void setSelectMode(bool enabled);
  void commitSelection(const quillon::EncodableValue& arguments);
  void refreshAssets(const quillon::EncodableValue& arguments);

  quillon::RenderBox* previewRoot() const;
  std::vector<OrderedElement> orderedElements() const;
  std::vector<std::string> hitTestElementIds(quillon::Offset rootPoint) const;
  std::shared_ptr<language::TovikElement> elementForBoundsId(const std::string& id) const;
  std::optional<quillon::Offset> toRootPoint(quillon::Offset windowPoint) const;
  void commitAt(quillon::Offset rootPoint);
  void commitId(const std::string& id);
  void commitHovered();
  void updateBadge(const std::shared_ptr<language::TovikElement>& element, bool selection);
  void scheduleBadgeSync();
  void reanchorSelection();
  PreviewSourceIndex sourceIndex() const;
  std::optional<quillon::EncodableMap> sourceLocationOf(const language::TovikElement& element) const;
  quillon::EncodableValue collectSelection() const;
  // The selected element's name and source alone: what the chat's context reads.
  quillon::EncodableValue collectPick() const;
  quillon::EncodableList collectTree() const;
  // The document's variables, those of a long column's rows not built among them.
  quillon::EncodableList collectEveryVariable();
  bool setAnyVariable(const std::string& target, const language::TovikValue& raw);
  void mountLazyRowVariables();
  quillon::EncodableValue captureRootSize() const;

  quillon::HeadlessHost& host_;
  SendEvent sendToHost_;
  std::shared_ptr<GuestInspector> inspector_;
  std::shared_ptr<FileViewFactory> viewFactory_;
  PreviewDiagnostics diagnostics_;
  std::optional<std::string> documentPath_;
  std::optional<std::string> source_;
  std::optional<std::string> error_;
  language::TovikRootElementPtr root_;
  base::StreamController<render::TovikContentSignal> rendered_;
  int64_t generation_ = 0;
  std::vector<std::string> warnings_;
  bool dark_ = true;
  // Set while a picture is taken at its own ratio; the studio's resize meanwhile waits here.
  bool capturing_ = false;
  struct ShownAt {
    quillon::Size logicalSize;
    double devicePixelRatio = 1;
  };
  std::optional<ShownAt> resizeAfterCapture_;
  std::optional<double> designWidth_;
  std::string baseFolder_;
  std::string projectRoot_;
  std::optional<std::string> projectDir_;
  std::optional<std::string> ambientDir_;
  bool selectMode_ = false;
  // Views built since the last frame: answers about the screen wait for the frame that draws them.
  bool undrawnRender_ = false;
  std::optional<quillon::Offset> hoverPoint_;
  std::optional<quillon::Offset> lastPickPoint_;
  int drillIndex_ = 0;
  std::optional<std::string> hoverId_;
  std::optional<TagPath> selectionPath_;
  quillon::KeyRef rootKey_;
  std::optional<PreviewBadge> selectionBadge_;
  std::optional<PreviewBadge> hoverBadge_;
  bool badgeSyncScheduled_ = false;
  bool markupHooksInstalled_ = false;
  // Callbacks after a frame test this, so that none outlives the guest.
  base::Lifetime alive_;
};

// The nearest folder at or above `folder` that holds "project.json", looking at most six
// folders up; `folder` itself when none does.
std::string findProjectRoot(const std::string& folder);

}  // namespace tovik::preview_engine

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::preview_engine::PreviewGuest&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::preview_engine::PreviewGuest>;
};
