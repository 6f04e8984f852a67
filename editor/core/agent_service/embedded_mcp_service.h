#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::editor {

class EditorContentProvider;

// The agent tool service's slots that the views of the studio fill while they live: each tool
// call lands on whichever handler is set at that moment, and finds none once its view is gone.
class EmbeddedMcpService {
 public:
  // An operation with its arguments, answered with a map.
  using OperationHandler = std::function<base::Future<base::Json>(const std::string& op, const base::Json& args)>;
  // Arguments in, a map out.
  using ToolHandler = std::function<base::Future<base::Json>(const base::Json& args)>;
  using Hook = std::function<base::Future<void>()>;
  using ScreenshotHandler = std::function<base::Future<std::optional<std::vector<std::uint8_t>>>(double pixelRatio)>;

  OperationHandler previewControlHandler;
  Hook freezeHook;
  Hook unfreezeHook;
  OperationHandler editorNavHandler;
  std::shared_ptr<EditorContentProvider> contentProvider;

  ScreenshotHandler screenshotPreviewHandler;
  ToolHandler inspectStateHandler;
  ToolHandler recordsHandler;
  ToolHandler setStateHandler;
  ToolHandler screenFactsHandler;
  ToolHandler runtimeLensHandler;
  ToolHandler highlightElementHandler;
  ToolHandler clearHighlightHandler;
  ToolHandler enterSelectModeHandler;
  ToolHandler setDataHandler;

  // None without a preview control handler.
  base::Future<std::optional<base::Json>> previewControl(const std::string& op, const base::Json& args);
  base::Future<std::optional<base::Json>> getPreviewState();
  base::Future<std::optional<std::string>> previewSiteUrl();
  // Nothing without a hook.
  base::Future<void> freezePreview();
  base::Future<void> unfreezePreview();
};

}  // namespace tovik::editor
