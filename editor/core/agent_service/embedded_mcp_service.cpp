/*
 * Runs the tool server inside the studio and connects its tools to the live editor, preview and
 * project services. start builds the tool registry, hands it the ToolStudio adapter, serves it
 * together with the knowledge tools, and may record the instance in a registry file; stop undoes
 * this. Tool calls reach the studio through ToolStudio, which looks up the handler or session at
 * each call, so handlers may be set or replaced while the server runs. A null registry_ marks a
 * service that is not started or has been stopped, and methods that use it test for that.
 */
#include "editor/core/agent_service/embedded_mcp_service.h"

#include <cstdlib>
#include <iostream>

#include "agent_tools/mcp/embedded_mcp_server.h"
#include "agent_tools/mcp/knowledge_tool_registry.h"
#include "agent_tools/mcp/live_studio_requests.h"
#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/mcp/tool_set.h"
#include "agent_tools/studio/brand_kit_control.h"
#include "agent_tools/studio/diagnostics_repair.h"
#include "agent_tools/studio/git_control.h"
#include "agent_tools/studio/studio_projects.h"
#include "agents/knowledge/doc_corpus.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/agent_service/mcp_instance_registry.h"
#include "editor/core/parts/studio_parts.h"
#include "render/scaling/app_capture.h"

namespace tovik::editor {

namespace {

// TOVIK_MCP_PORT, when it holds a whole number, in place of the preferred port.
int portFromEnvironment(int preferred) {
  // The whole text must be a number from 0 to 65535, else the preferred port stands: "8123" is
  // taken, while "8123x", "-1" and "70000" are not.
  const char* text = std::getenv("TOVIK_MCP_PORT");
  if (!text || !*text) return preferred;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > 65535) return preferred;
  return static_cast<int>(value);
}

}  // namespace

namespace {

using LiveAnswer = std::optional<base::Json>;
using PngAnswer = std::optional<agent_tools::PngBytes>;

// A null answer means nobody answered.
LiveAnswer liveAnswer(base::Json answer) {
  // A guest's JSON null becomes an empty optional, so callers have one test for both no preview
  // and no reply.
  if (answer.is_null()) return std::nullopt;
  return answer;
}

base::Future<LiveAnswer> noAnswer() { return base::makeReadyFuture(LiveAnswer()); }

base::Future<PngAnswer> captureStudioWindow(EmbeddedMcpService* service, std::optional<double> ratio) {
  // survives-wait(service): the studio's tool service, kept for the studio's whole run
  // The preview is frozen into a still picture, so the window shows what the guest drew.
  co_await service->freezePreview();
  PngAnswer png;
  // A co_await is not allowed inside a catch block, so the error is kept, the preview released,
  // and the error thrown again afterwards. Throwing from the handler would leave the preview
  // frozen.
  std::exception_ptr failure;
  try {
    png = co_await render::captureAppBoundary(ratio.value_or(2.0));
  } catch (...) {
    failure = std::current_exception();
  }
  co_await service->unfreezePreview();
  if (failure) std::rethrow_exception(failure);
  co_return png;
}

}  // namespace

// The studio as the registry's tools reach it: each call reads the handler or the preview session
// of the moment.
class EmbeddedMcpService::ToolStudio final : public agent_tools::LiveStudio {
 public:
  explicit ToolStudio(EmbeddedMcpService& service) : service_(service) {}

  // These getters lend plain pointers that stay owned elsewhere. Null means that the part is not
  // there at the moment, so a caller should ask again for each call and not keep the pointer.
  [[nodiscard]] agent_tools::StudioProjects* projects() override { return service_.projects_.get(); }
  [[nodiscard]] agent_tools::GitControl* git() override { return service_.git_.get(); }
  [[nodiscard]] agent_tools::BrandKitControl* brandKits() override { return service_.brandKits_.get(); }
  [[nodiscard]] agent_tools::DiagnosticsRepair* diagnosticsRepair() override {
    return service_.diagnosticsRepair_.get();
  }
  [[nodiscard]] agent_tools::WebPageCaptures* pageCaptures() override { return service_.pageCaptures_.get(); }
  [[nodiscard]] agent_tools::BrowserSessionControl* browser() override { return service_.browser_; }
  [[nodiscard]] agent_tools::PreviewSession* preview() override { return service_.parts_.previews().current(); }
  [[nodiscard]] agent_tools::CodeEditorSession* codeEditor() override {
    return service_.parts_.codeEditors().current();
  }

  [[nodiscard]] bool offers(agent_tools::StudioFeature feature) const override {
    using agent_tools::StudioFeature;
    const EmbeddedMcpService& s = service_;
    // The answers follow the state of the moment and can change between two calls. previewPanel
    // needs only a current session, while liveGuest needs a connected one, so the panel can be
    // offered while guest tools are not.
    switch (feature) {
      case StudioFeature::designTokens:
        return bool(s.tokens_);
      case StudioFeature::askUser:
        return bool(s.askUser_);
      case StudioFeature::knowledge:
        return bool(s.knowledge_);
      case StudioFeature::diagnostics:
        return bool(s.diagnostics_);
      case StudioFeature::previewPanel:
        return s.parts_.previews().current() != nullptr;
      case StudioFeature::liveGuest:
        return s.parts_.previews().connected() != nullptr;
      case StudioFeature::fullPageCapture:
      case StudioFeature::componentPreview:
        return s.pageCaptures_ != nullptr;
      case StudioFeature::editorCapture:
        return true;
      case StudioFeature::imageGeneration:
        return bool(s.generateImage_);
      case StudioFeature::codeEditor:
        return s.parts_.codeEditors().current() != nullptr;
      case StudioFeature::browser:
        return true;
    }
    return false;
  }

  base::Future<agent_tools::DesignCatalog> designTokens() override {
    // Without a handler the answer is an empty catalog, which a caller cannot tell from a
    // handler's empty one; offers(designTokens) makes the difference.
    if (!service_.tokens_) return base::makeReadyFuture(agent_tools::DesignCatalog());
    return service_.tokens_();
  }
  bool askUser(const std::vector<agents::AskQuestion>& questions) override {
    // False comes back both when no handler is set and when the handler itself returns false.
    return service_.askUser_ && service_.askUser_(questions);
  }
  base::Future<std::optional<agents::KnowledgeOutcome>> askKnowledge(const std::string& question,
                                                                     agents::KnowledgeMode mode) override {
    if (!service_.knowledge_) return base::makeReadyFuture(std::optional<agents::KnowledgeOutcome>());
    return service_.knowledge_(question, mode);
  }
  base::Future<std::optional<std::vector<agent_tools::DiagnosticRow>>> diagnostics() override {
    if (!service_.diagnostics_)
      return base::makeReadyFuture(std::optional<std::vector<agent_tools::DiagnosticRow>>());
    return service_.diagnostics_();
  }
  base::Future<PngAnswer> capturePreview(std::optional<double> pixelRatio) override {
    // A picture of the guest needs a connected session; a current but unconnected preview gives an
    // empty answer.
    agent_tools::PreviewSession* session = service_.parts_.previews().connected();
    if (!session) return base::makeReadyFuture(PngAnswer());
    return session->screenshot(pixelRatio.value_or(2.0));
  }
  base::Future<PngAnswer> captureEditor(std::optional<double> pixelRatio) override {
    return captureStudioWindow(&service_, pixelRatio);
  }
  base::Future<LiveAnswer> runtimeLens() override {
    return askGuest([](agent_tools::PreviewSession& session) { return session.runtimeLens(); });
  }
  base::Future<LiveAnswer> highlightElement(const std::string& id) override {
    return askGuest([id](agent_tools::PreviewSession& session) { return session.highlightElement(id); });
  }
  base::Future<LiveAnswer> clearHighlight() override {
    return askGuest([](agent_tools::PreviewSession& session) { return session.clearHighlight(); });
  }
  void setSelectMode(bool enabled) override {
    // Without a connected preview the request is dropped, and it is not repeated when one connects
    // later.
    if (agent_tools::PreviewSession* session = service_.parts_.previews().connected()) session->setSelectMode(enabled);
  }
  base::Future<LiveAnswer> inspectState() override {
    return askGuest([](agent_tools::PreviewSession& session) { return session.inspectState(); });
  }
  base::Future<LiveAnswer> setState(const agent_tools::SetStateRequest& request) override {
    return askGuest([request](agent_tools::PreviewSession& session) { return session.setState(request); });
  }
  base::Future<LiveAnswer> setData(const agent_tools::SetDataRequest& request) override {
    return askGuest([request](agent_tools::PreviewSession& session) { return session.setData(request); });
  }
  base::Future<LiveAnswer> records(const agent_tools::RecordsRequest& request) override {
    return askGuest([request](agent_tools::PreviewSession& session) { return session.records(request); });
  }
  base::Future<LiveAnswer> screenFacts() override {
    return askGuest([](agent_tools::PreviewSession& session) { return session.screenFacts(); });
  }
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::ImageWindowOpened>> generateImage(
      agent_tools::ImageRequest request) override {
    if (!service_.generateImage_)
      return base::makeReadyFuture(std::optional<agent_tools::StudioReply<agent_tools::ImageWindowOpened>>());
    return service_.generateImage_(std::move(request));
  }

 private:
  template <typename Call>
  base::Future<LiveAnswer> askGuest(Call call) {
    // The guest calls share this path: no connected session gives an empty answer at once, and
    // otherwise the guest's reply passes through liveAnswer, which turns null into the same empty
    // answer.
    agent_tools::PreviewSession* session = service_.parts_.previews().connected();
    if (!session) return noAnswer();
    return call(*session).then(liveAnswer);
  }

  EmbeddedMcpService& service_;
};

EmbeddedMcpService::EmbeddedMcpService(StudioParts& parts)
    : server_(std::make_unique<agent_tools::EmbeddedMcpServer>("localhost")),
      toolStudio_(std::make_unique<ToolStudio>(*this)),
      parts_(parts),
      openTextsListening_(parts.openTexts().addListener([this] {
        // The listeners are attached from construction on, so a change can arrive before start or
        // after stop. It is ignored then, and start reads the current values itself.
        if (!registry_) return;
        registry_->setContentProvider(parts_.openTextsNow());
        followListing();
      })),
      stagingListening_(parts.attachmentStaging().addListener([this] {
        if (registry_) registry_->setStagingFolder(parts_.attachmentStaging().value());
      })) {}

// Only the instance record is withdrawn here, and only if stop has not done so already. An
// exception leaving a destructor would end the program, so a failure is swallowed.
EmbeddedMcpService::~EmbeddedMcpService() {
  if (registered_) {
    try {
      unregisterMcpInstance(instanceRegistryPath_);
    } catch (const std::exception&) {
    }
  }
}

base::Future<void> EmbeddedMcpService::start(int preferredPort, std::optional<std::string> projectPath,
                                             std::string instanceRegistryPath) {
  // Both a missing and an empty project path fall back to the current directory.
  const std::string workspace =
      projectPath && !projectPath->empty() ? *projectPath : base::currentDirectory();
  registry_ = std::make_shared<agent_tools::ToolRegistry>(workspace);
  // The registry gets its studio, content provider and staging folder before the server starts, so
  // that the first call already finds them in place.
  registry_->setStudio(toolStudio_.get());
  registry_->setContentProvider(parts_.openTextsNow());
  registry_->setStagingFolder(parts_.attachmentStaging().value());
  // The corpus provider is looked up when the knowledge tools ask for it, so it may be set after
  // start. Until then they receive a null corpus.
  auto knowledge = std::make_shared<agent_tools::KnowledgeToolRegistry>(
      [this]() -> base::Future<std::shared_ptr<const agents::DocCorpus>> {
        if (!knowledgeCorpusProvider_)
          return base::makeReadyFuture(std::shared_ptr<const agents::DocCorpus>());
        return knowledgeCorpusProvider_();
      });
  served_ = std::make_shared<agent_tools::CompositeToolSet>(
      std::vector<std::shared_ptr<agent_tools::McpToolSet>>{registry_, knowledge});
  co_await server_->start(served_, portFromEnvironment(preferredPort));
  followListing();
  instanceRegistryPath_ = std::move(instanceRegistryPath);
  // With an empty path no record is written, registered_ stays false, and the later update and
  // removal steps are skipped.
  if (instanceRegistryPath_.empty()) co_return;
  // The record is a convenience for outside agents: its failure never stops the studio.
  try {
    // The port is read back from the started server, because the environment may have replaced the
    // preferred one. This must therefore stay after the awaited start.
    registerMcpInstance(instanceRegistryPath_, {workspace, *server_->port(), server_->token()});
    registered_ = true;
  } catch (const std::exception& error) {
    std::cerr << "[embedded_mcp] The instance registry was not written: " << error.what() << std::endl;
  }
}

base::Future<void> EmbeddedMcpService::stop() {
  // The server is stopped before the registry is disposed, so the tools are not taken down while
  // it still serves them.
  co_await server_->stop();
  if (registry_) registry_->dispose();
  registry_.reset();
  served_.reset();
  if (!registered_) co_return;
  // The flag is cleared before the attempt, so a failed removal is not tried again by the
  // destructor.
  registered_ = false;
  try {
    unregisterMcpInstance(instanceRegistryPath_);
  } catch (const std::exception&) {
  }
}

void EmbeddedMcpService::updateWorkspace(const std::string& projectPath) {
  if (!registry_) return;
  registry_->setWorkspace(projectPath);
  // The editor's root may have changed with it, even when no project is open any more.
  followListing();
  // When no project is open any more, the instance record keeps the last workspace it was given,
  // while the tool registry has already received the empty path.
  if (!registered_ || projectPath.empty()) return;
  try {
    updateMcpInstanceWorkspace(instanceRegistryPath_, projectPath);
  } catch (const std::exception&) {
  }
}

void EmbeddedMcpService::followListing() {
  if (!registry_) return;
  auto [name, source] = registry_->listingSource();
  agent_tools::FollowedListing followed{std::move(name), std::move(source), nullptr};
  // The server holds this callback, so it captures a weak pointer: a strong one would keep the
  // registry alive after stop has released it. Once the registry is gone, an announcement does
  // nothing.
  followed.announce = [registry = std::weak_ptr<agent_tools::ToolRegistry>(registry_)](const std::string& called,
                                                                                    const base::Json& args) {
    if (std::shared_ptr<agent_tools::ToolRegistry> living = registry.lock()) living->announceAnsweredCall(called, args);
  };
  server_->followListing(std::move(followed));
}

base::Future<std::optional<base::Json>> EmbeddedMcpService::callTool(const std::string& name,
                                                                     const base::Json& args) {
  // An empty optional here means that the service is not running, as opposed to a tool that
  // answered with an error.
  if (!registry_) return base::makeReadyFuture(std::optional<base::Json>());
  return registry_->call(name, args);
}

base::Json EmbeddedMcpService::toolDefinitions() const {
  // Before start and after stop the list is an empty JSON array, not null, so callers can go
  // through it without a test.
  return registry_ ? registry_->definitions() : base::Json::array();
}

std::optional<std::string> EmbeddedMcpService::sseUrl() const { return server_->sseUrl(); }

std::optional<int> EmbeddedMcpService::port() const {
  if (std::optional<std::uint16_t> bound = server_->port()) return *bound;
  return std::nullopt;
}

std::string EmbeddedMcpService::token() const { return server_->token(); }

agent_tools::LiveStudio& EmbeddedMcpService::liveStudio() { return *toolStudio_; }

void EmbeddedMcpService::setDiagnosticsHandlers(DiagnosticRowsHandler rows,
                                                std::shared_ptr<agent_tools::DiagnosticsRepair> repair) {
  // Both handlers are replaced together. Passing empty ones switches the diagnostics feature off,
  // since offers tests the first and diagnosticsRepair returns the second.
  diagnostics_ = std::move(rows);
  diagnosticsRepair_ = std::move(repair);
}

base::Future<std::optional<std::vector<std::uint8_t>>> EmbeddedMcpService::capturePreview(double pixelRatio) {
  agent_tools::PreviewSession* session = parts_.previews().connected();
  if (!session) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  return session->screenshot(pixelRatio);
}

base::Future<std::optional<std::string>> EmbeddedMcpService::previewSiteUrl() {
  agent_tools::PreviewSession* session = parts_.previews().current();
  // A current session is enough for the site address, and the guest need not be connected. With no
  // session the answer is empty.
  return base::makeReadyFuture(session ? session->siteUrl() : std::nullopt);
}

std::optional<base::Json> EmbeddedMcpService::previewSiteCookie() const {
  const agent_tools::PreviewSession* session = parts_.previews().current();
  return session ? session->siteCookie() : std::nullopt;
}

base::Future<void> EmbeddedMcpService::freezePreview() {
  // The returned future completes when the session has frozen, which captureStudioWindow waits for
  // before it takes the picture. Without a preview it is ready at once.
  if (agent_tools::PreviewSession* session = parts_.previews().current()) return session->freeze();
  return base::makeReadyFuture();
}

base::Future<void> EmbeddedMcpService::unfreezePreview() {
  // The session is looked up anew, so after a switch during a capture this call reaches the
  // preview that is current now.
  if (agent_tools::PreviewSession* session = parts_.previews().current()) session->unfreeze();
  return base::makeReadyFuture();
}

}  // namespace tovik::editor
