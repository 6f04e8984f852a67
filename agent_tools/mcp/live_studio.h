#pragma once

// What the tools reach of the running studio. A tool asks `offers` when it runs, so a part that is
// gone (no preview, no code editor) gives that tool's "not available" answer at its next call.
// An answer of none means the part was there but answered nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/diagnostic_row.h"
#include "agent_tools/studio/design_catalog.h"
#include "agent_tools/studio/image_request.h"
#include "agents/knowledge/knowledge_records.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {
struct AskQuestion;
}

namespace tovik::agent_tools {

using PngBytes = std::vector<std::uint8_t>;

enum class StudioFeature {
  designTokens,
  askUser,
  knowledge,
  diagnostics,
  // The preview panel on screen.
  previewPanel,
  // The guest drawing in that panel.
  liveGuest,
  fullPageCapture,
  componentPreview,
  editorCapture,
  imageGeneration,
  codeEditor,
  browser,
};

// Defined in live_studio_requests.h, beside the JSON values they carry.
struct SetStateRequest;
struct SetDataRequest;
struct RecordsRequest;
class GitControl;
class BrandKitControl;
class BrowserSessionControl;
class StudioProjects;
class DiagnosticsRepair;
class WebPageCaptures;
class PreviewSession;
class CodeEditorSession;

class LiveStudio {
 public:
  virtual ~LiveStudio() = default;
  [[nodiscard]] virtual bool offers(StudioFeature feature) const = 0;
  // Each part by its typed interface; none while that part is not there.
  [[nodiscard]] virtual StudioProjects* projects() = 0;
  [[nodiscard]] virtual GitControl* git() = 0;
  [[nodiscard]] virtual BrandKitControl* brandKits() = 0;
  // The fix and ignore operations on the project's findings.
  [[nodiscard]] virtual DiagnosticsRepair* diagnosticsRepair() = 0;
  // The served website's captures, while `fullPageCapture` and `componentPreview` are offered.
  [[nodiscard]] virtual WebPageCaptures* pageCaptures() = 0;
  // The agents' browser, while `browser` is offered.
  [[nodiscard]] virtual BrowserSessionControl* browser() = 0;
  // The preview panel's session, while `previewPanel` is offered.
  [[nodiscard]] virtual PreviewSession* preview() = 0;
  // The code editor's session, while `codeEditor` is offered.
  [[nodiscard]] virtual CodeEditorSession* codeEditor() = 0;

  virtual base::Future<DesignCatalog> designTokens() = 0;
  // True when the questions were shown to the person.
  virtual bool askUser(const std::vector<agents::AskQuestion>& questions) = 0;
  virtual base::Future<std::optional<agents::KnowledgeOutcome>> askKnowledge(const std::string& question,
                                                                             agents::KnowledgeMode mode) = 0;

  // The studio's findings in its order; none when no project is open.
  virtual base::Future<std::optional<std::vector<DiagnosticRow>>> diagnostics() = 0;

  // PNG bytes at a pixel ratio (none: the capturer's default).
  virtual base::Future<std::optional<PngBytes>> capturePreview(std::optional<double> pixelRatio) = 0;
  virtual base::Future<std::optional<PngBytes>> captureEditor(std::optional<double> pixelRatio) = 0;
  // {"count", "nodes"} or {"error"}; the first may come already written as JSON text.
  virtual base::Future<std::optional<base::Json>> runtimeLens() = 0;
  virtual base::Future<std::optional<base::Json>> highlightElement(const std::string& id) = 0;
  virtual base::Future<std::optional<base::Json>> clearHighlight() = 0;
  // Not awaited: the preview acts after the tool answered.
  virtual void setSelectMode(bool enabled) = 0;
  virtual base::Future<std::optional<base::Json>> inspectState() = 0;
  virtual base::Future<std::optional<base::Json>> setState(const SetStateRequest& request) = 0;
  virtual base::Future<std::optional<base::Json>> setData(const SetDataRequest& request) = 0;
  virtual base::Future<std::optional<base::Json>> records(const RecordsRequest& request) = 0;
  virtual base::Future<std::optional<base::Json>> screenFacts() = 0;
  virtual StudioAnswer<StudioReply<ImageWindowOpened>> generateImage(ImageRequest request) = 0;
};

// The studio the tools of one registry reach; none until one is bound.
struct LiveStudioLink {
  LiveStudio* studio = nullptr;
  [[nodiscard]] LiveStudio* offering(StudioFeature feature) const {
    return studio && studio->offers(feature) ? studio : nullptr;
  }
};

}  // namespace tovik::agent_tools
