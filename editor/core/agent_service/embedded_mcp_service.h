#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/diagnostic_row.h"
#include "agent_tools/studio/design_catalog.h"
#include "agent_tools/studio/image_request.h"
#include "agents/knowledge/knowledge_records.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::agents {
class DocCorpus;
struct AskQuestion;
}  // namespace tovik::agents

namespace tovik::agent_tools {
class CompositeToolSet;
class EmbeddedMcpServer;
class GitControl;
class BrandKitControl;
class BrowserSessionControl;
class StudioProjects;
class DiagnosticsRepair;
class WebPageCaptures;
class LiveStudio;
class ToolRegistry;
}  // namespace tovik::agent_tools

namespace tovik::editor {

class StudioParts;

// The agent tool service: the tool registry for the open project, the tool server that serves it
// on loopback (its address and token recorded in the per-user instance registry), and the studio
// as its tools see it: each tool call lands on the part whose session `parts` holds at that
// moment, and finds none once that part is gone.
// survives-wait(this): the plug-in makes it once, as the studio starts, and keeps it for the
// studio's whole run.
class EmbeddedMcpService {
 public:
  explicit EmbeddedMcpService(StudioParts& parts);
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
  // Points the workspace tools at another project (empty: keeps the workspace, as when the editor
  // closes its project, whose root the tools read too).
  void updateWorkspace(const std::string& projectPath);
  // The registry's answer; none without a registry or for a name it does not know.
  base::Future<std::optional<base::Json>> callTool(const std::string& name, const base::Json& args);
  // The advertised definitions; empty without a registry.
  [[nodiscard]] base::Json toolDefinitions() const;
  [[nodiscard]] std::optional<std::string> sseUrl() const;
  [[nodiscard]] std::optional<int> port() const;
  [[nodiscard]] std::string token() const;
  // The studio as the registry's tools reach it: the parts' typed sessions and the handlers, in
  // the tools' JSON.
  [[nodiscard]] agent_tools::LiveStudio& liveStudio();
  // The registry while started (the in-process agents' tool invoker is made from it).
  [[nodiscard]] std::shared_ptr<agent_tools::ToolRegistry> registry() const { return registry_; }

  using DiagnosticRowsHandler =
      std::function<base::Future<std::optional<std::vector<agent_tools::DiagnosticRow>>>()>;
  using AskUserHandler = std::function<bool(const std::vector<agents::AskQuestion>& questions)>;
  using KnowledgeHandler = std::function<base::Future<std::optional<agents::KnowledgeOutcome>>(
      const std::string& question, agents::KnowledgeMode mode)>;

  // Kept across a restart of the service; the tools reach them at each call.
  void setProjects(std::shared_ptr<agent_tools::StudioProjects> projects) { projects_ = std::move(projects); }
  void setGitControl(std::shared_ptr<agent_tools::GitControl> git) { git_ = std::move(git); }
  void setBrandKitControl(std::shared_ptr<agent_tools::BrandKitControl> kits) { brandKits_ = std::move(kits); }
  void setTokensHandler(agent_tools::DesignCatalogSource handler) { tokens_ = std::move(handler); }
  void setAskUserHandler(AskUserHandler handler) { askUser_ = std::move(handler); }
  void setGenerateImageHandler(agent_tools::ImageGenerationStart handler) {
    generateImage_ = std::move(handler);
  }
  // The documentation question tool's and the schema tool's answerer.
  void setKnowledgeHandler(KnowledgeHandler handler) { knowledge_ = std::move(handler); }
  // What the ticketed documentation questions search, asked at each opening of a question; no
  // documentation while it is unset.
  void setKnowledgeCorpusProvider(
      std::function<base::Future<std::shared_ptr<const agents::DocCorpus>>()> provider) {
    knowledgeCorpusProvider_ = std::move(provider);
  }
  // The project's problems as rows, and the fix and ignore operations on them.
  void setDiagnosticsHandlers(DiagnosticRowsHandler rows,
                              std::shared_ptr<agent_tools::DiagnosticsRepair> repair);
  // The whole-page capture of the served website and its component pages.
  void setPageCaptures(std::shared_ptr<agent_tools::WebPageCaptures> captures) {
    pageCaptures_ = std::move(captures);
  }
  // The agents' browser session, owned by the caller and kept while the service runs.
  void setBrowser(agent_tools::BrowserSessionControl* browser) { browser_ = browser; }

  // The preview's picture; none without a connected guest.
  base::Future<std::optional<std::vector<std::uint8_t>>> capturePreview(double pixelRatio = 1.0);
  // The editor screenshot handler's picture; none without one.

  // None without a preview panel.
  base::Future<std::optional<std::string>> previewSiteUrl();
  [[nodiscard]] std::optional<base::Json> previewSiteCookie() const;
  // Nothing without a preview panel.
  base::Future<void> freezePreview();
  base::Future<void> unfreezePreview();

 private:
  class ToolStudio;
  // Hands the server what the listing reads now, after anything that may change it.
  void followListing();
  std::unique_ptr<agent_tools::EmbeddedMcpServer> server_;
  std::shared_ptr<agent_tools::ToolRegistry> registry_;
  std::shared_ptr<agent_tools::CompositeToolSet> served_;
  std::unique_ptr<ToolStudio> toolStudio_;

  std::shared_ptr<agent_tools::StudioProjects> projects_;
  std::shared_ptr<agent_tools::GitControl> git_;
  std::shared_ptr<agent_tools::BrandKitControl> brandKits_;
  agent_tools::DesignCatalogSource tokens_;
  AskUserHandler askUser_;
  agent_tools::ImageGenerationStart generateImage_;
  KnowledgeHandler knowledge_;
  std::function<base::Future<std::shared_ptr<const agents::DocCorpus>>()> knowledgeCorpusProvider_;
  DiagnosticRowsHandler diagnostics_;
  std::shared_ptr<agent_tools::DiagnosticsRepair> diagnosticsRepair_;
  std::shared_ptr<agent_tools::WebPageCaptures> pageCaptures_;
  agent_tools::BrowserSessionControl* browser_ = nullptr;
  StudioParts& parts_;
  // The registry reads the code editor's texts and the chat's staging folder of the moment.
  quillon::ListenerHandle openTextsListening_;
  quillon::ListenerHandle stagingListening_;

  std::string instanceRegistryPath_;
  bool registered_ = false;
};

}  // namespace tovik::editor
