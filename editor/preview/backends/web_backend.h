#pragma once

#include <functional>
#include <memory>

#include "editor/core/preview/live_preview_backend.h"
#include "editor/preview/backends/data_tovik_src.h"

namespace tovik::editor {

class WebPreviewServerBase;
struct WebInspectNode;

// A picture of the web view at a pixel ratio: PNG bytes or none.
using WebPreviewCapture = std::function<base::Future<std::optional<std::vector<std::uint8_t>>>(double pixelRatio)>;

// The website back end: the compiled pages served by the local web preview server.
class WebBackend : public LivePreviewBackend {
 public:
  WebBackend(std::shared_ptr<WebPreviewServerBase> server, WebSourceReader readSource, WebPreviewCapture capture = {});

  base::Future<void> render(std::string entryPath, PreviewOverrides overrides) override;
  base::Future<void> reload() override;
  base::Future<void> setVariable(const std::string& name, const base::Json& value) override;
  base::Future<void> setEnvironment(double width) override;
  base::Future<void> setAppearance(const std::string& brightness, const std::optional<std::string>& locale) override;
  base::Future<void> highlightElement(const std::string& elementId) override;
  base::Future<void> clearHighlight() override;
  base::Future<void> setSelectMode(bool enabled) override;
  base::Future<PreviewTree> inspectTree() override;
  base::Future<std::optional<base::Json>> inspectScreen() override;
  base::Future<std::optional<std::vector<std::uint8_t>>> screenshot(double pixelRatio) override;
  base::Future<void> commitSelection(PreviewPoint point) override;
  base::Future<void> navigate(const std::string& route) override;
  BackendCapabilities capabilities() const override { return BackendCapabilities::all(); }

  WebPreviewServerBase& server() const { return *server_; }

 private:
  std::shared_ptr<WebPreviewServerBase> server_;
  WebSourceReader readSource_;
  WebPreviewCapture capture_;
};

// Inspector rows of a page's flat element list, with sources read through `readSource`.
[[nodiscard]] std::vector<InspectorTreeNode> webNodesToInspectorTree(const std::vector<WebInspectNode>& nodes,
                                                                     const WebSourceReader& readSource);

}  // namespace tovik::editor
