#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/tool_handler_slots.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "editor/core/agent_service/editor_change_count.h"

namespace tovik::agents {
class DocCorpus;
}

namespace tovik::agent_tools {
class CompositeToolSet;
class EmbeddedMcpServer;
class ToolRegistry;
}  // namespace tovik::agent_tools

namespace tovik::editor {

class EditorContentProvider;

// The agent tool service: the tool registry for the open project, the tool server that serves it
// on loopback (its address and token recorded in the per-user instance registry), and the slots
// that the views of the studio fill while they live: each tool call lands on whichever handler is
// set at that moment, and finds none once its view is gone.
class EmbeddedMcpService {
 public:
  EmbeddedMcpService();
  ~EmbeddedMcpService();
  EmbeddedMcpService(const EmbeddedMcpService&) = delete;
  EmbeddedMcpService& operator=(const EmbeddedMcpService&) = delete;

  // Builds the registry over the project (none: the current folder) and starts the server on the
  // preferred port (TOVIK_MCP_PORT, when it is a number, wins; 0 lets the system choose), then
  // records this studio in `instanceRegistryPath` (empty: no record). Fails when no port binds.
  base::Future<void> start(int preferredPort, std::optional<std::string> projectPath,
                           std::string instanceRegistryPath);
  // Stops the server, disposes of the registry and removes this studio's record.
  base::Future<void> stop();
  // Points the workspace tools at another project.
  void updateWorkspace(const std::string& projectPath);
  // The registry's answer; none without a registry or for a name it does not know.
  base::Future<std::optional<base::Json>> callTool(const std::string& name, const base::Json& args);
  // The advertised definitions; empty without a registry.
  [[nodiscard]] base::Json toolDefinitions() const;
  [[nodiscard]] std::optional<std::string> sseUrl() const;
  [[nodiscard]] std::optional<int> port() const;
  [[nodiscard]] std::string token() const;
  // The registry while started (the in-process agents' tool invoker is made from it).
  [[nodiscard]] std::shared_ptr<agent_tools::ToolRegistry> registry() const { return registry_; }
  // Kept, and handed to the registry; the code editor's provider while it is on screen.
  void setContentProvider(std::shared_ptr<EditorContentProvider> provider);
  // The chat's attachment staging folder, whose files may be added to the project as assets;
  // kept across a restart of the service.
  void setStagingFolder(std::string folder);

  // Kept across a restart of the service, and handed to the registry of the moment (its tools
  // read them at each call).
  void setProjectControlHandler(agent_tools::ToolOperationHandler handler);
  void setGitControlHandler(agent_tools::ToolOperationHandler handler);
  void setBrandKitControlHandler(agent_tools::ToolOperationHandler handler);
  void setTokensHandler(agent_tools::ToolQueryHandler handler);
  void setAskUserHandler(agent_tools::AskUserHandler handler);
  void setGenerateImageHandler(agent_tools::ToolArgumentsHandler handler);
  // The documentation question tool's and the schema tool's answerer.
  void setKnowledgeHandler(agent_tools::KnowledgeHandler handler);
  [[nodiscard]] const agent_tools::ToolHandlerSlots& keptHandlers() const { return kept_; }

  // An operation with its arguments, answered with a map.
  using OperationHandler =
      std::function<base::Future<base::Json>(const std::string& op, const base::Json& args)>;
  // Arguments in, a map out.
  using ToolHandler = std::function<base::Future<base::Json>(const base::Json& args)>;
  using Hook = std::function<base::Future<void>()>;
  using ScreenshotHandler =
      std::function<base::Future<std::optional<std::vector<std::uint8_t>>>(double pixelRatio)>;

  // The preview panel whose handlers fill the preview's slots: a panel that goes clears them only
  // while they are still its own, so a successor that started first keeps its handlers.
  const void* previewOwner = nullptr;
  OperationHandler previewControlHandler;
  Hook freezeHook;
  Hook unfreezeHook;
  OperationHandler editorNavHandler;
  // The code editor's active document, caret, selection and tabs; bound while the editor lives.
  ToolHandler getActiveEditorHandler;
  std::shared_ptr<EditorContentProvider> contentProvider;

  using QueryHandler = std::function<base::Future<base::Json>()>;

  // What the ticketed documentation questions search, asked at each opening of a question; no
  // documentation while it is unset.
  std::function<base::Future<std::shared_ptr<const agents::DocCorpus>>()> knowledgeCorpusProvider;

  ScreenshotHandler screenshotPreviewHandler;
  // Freezes the preview, captures the studio window and releases the preview in every case.
  ScreenshotHandler editorScreenshotHandler;
  // The project's problems as rows, and the fix and ignore operations on them.
  agent_tools::DiagnosticRowsHandler diagnosticsHandler;
  ToolHandler diagnosticsFixHandler;
  ToolHandler diagnosticsIgnoreHandler;
  ToolHandler inspectStateHandler;
  ToolHandler recordsHandler;
  // The live preview's handlers below belong to the registry they were set on: `start` and
  // `stop` clear them, so their owner sets them again on the new registry.
  ToolHandler setStateHandler;
  ToolHandler screenFactsHandler;
  ToolHandler runtimeLensHandler;
  ToolHandler highlightElementHandler;
  ToolHandler clearHighlightHandler;
  ToolHandler enterSelectModeHandler;
  ToolHandler setDataHandler;
  // The plug-in's whole-page capture of the served website and its component pages; bound once
  // when the service starts, kept across a restart.
  ToolHandler screenshotPreviewFullPageHandler;
  ToolHandler previewComponentHandler;
  // The cookie that admits a browser to the served website, as DevTools Network.setCookie
  // parameters; bound by the preview panel, none while no website is served.
  std::function<std::optional<base::Json>()> previewSiteCookieHandler;
  [[nodiscard]] std::optional<base::Json> previewSiteCookie() const;
  // Tells the registry which of the preview panel's handlers above are bound now; the panel
  // calls it after it binds or clears them, so an agent hears "no live preview" without one.
  void previewHandlersChanged();

  // The preview handler's picture; none without one.
  base::Future<std::optional<std::vector<std::uint8_t>>> capturePreview(double pixelRatio = 1.0);
  // The editor screenshot handler's picture; none without one.
  base::Future<std::optional<std::vector<std::uint8_t>>> captureEditor(double pixelRatio = 2.0);
  // Counts the code editor's tab and text changes; views that follow the editor listen to it.
  void notifyEditorChanged() { editorChangeCount_.increment(); }
  [[nodiscard]] EditorChangeCount& editorChangeCount() { return editorChangeCount_; }

  // The code editor's report; none without a code editor.
  base::Future<std::optional<base::Json>> getActiveEditor();
  // The agents' browser session: an operation with its arguments, answered with a map, or with
  // nothing while no page is open.
  std::function<base::Future<std::optional<base::Json>>(const std::string& op, const base::Json& args)>
      browserControlHandler;

  // None without a preview control handler.
  base::Future<std::optional<base::Json>> previewControl(const std::string& op, const base::Json& args);
  base::Future<std::optional<base::Json>> getPreviewState();
  base::Future<std::optional<std::string>> previewSiteUrl();
  // Nothing without a hook.
  base::Future<void> freezePreview();
  base::Future<void> unfreezePreview();

 private:
  std::unique_ptr<agent_tools::EmbeddedMcpServer> server_;
  std::shared_ptr<agent_tools::ToolRegistry> registry_;
  std::shared_ptr<agent_tools::CompositeToolSet> served_;
  void clearLiveHandlers_();
  void applyKeptHandlers_();

  agent_tools::ToolHandlerSlots kept_;
  std::string stagingFolder_;
  std::string instanceRegistryPath_;
  bool registered_ = false;
  EditorChangeCount editorChangeCount_;
};

}  // namespace tovik::editor
