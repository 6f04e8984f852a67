// Website mode of the preview panel: a local server for a configuration of the website kind,
// its pages' picks opening code, its warnings filed as run-time issues, and the page in a
// browser window of its own.

#include <algorithm>

#include "app/http/accept_language.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/issue_locations.h"
#include "editor/core/preview/backend_build_context.h"
#include "editor/core/preview/backend_registry.h"
#include "editor/core/preview/live_preview_backend.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/backends/data_tovik_src.h"
#include "editor/preview/backends/quillon_embedded_backend.h"
#include "editor/preview/backends/web_backend.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "editor/preview/web/web_preview_browsers.h"
#include "editor/preview/web/web_preview_handoff.h"
#include "editor/preview/web/web_preview_launcher.h"
#include "editor/preview/web/web_preview_server.h"
#include "editor/preview/web/web_preview_surface.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/manifest/project_manifest.h"
#include "quillon/services/app_lifecycle.h"

namespace tovik::editor {

// The registry decides which kinds run outside the embedded preview, so a kind counts as external
// once a backend is registered for it. With no effective configuration the answer is false, which
// is why syncWebPreview can dereference the configuration after this test.
bool PreviewPanelWidgetState::usesExternalBackend() const {
  const project::BuildConfiguration* configuration = effectiveConfiguration();
  return configuration && BackendRegistry::instance().isRegistered(configuration->kind);
}

// A refused name, an absent file and a failed read all come back as nullopt, so callers need one
// test. The catch also covers a file that disappears between isFile and readFile.
std::optional<std::string> PreviewPanelWidgetState::readProjectSource(const std::string& root,
                                                                      const std::string& file) {
  if (!isTovikFolderSourceName(file)) return std::nullopt;
  const std::string path = root + "/tovik/" + file;
  if (!base::isFile(path)) return std::nullopt;
  try {
    return base::readFile(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Brings the server in line with the current project and configuration. It is meant to be called
// again after changes: without a usable root or an external kind it stops whatever runs, otherwise
// it creates the server if needed and asks for its address.
base::Future<void> PreviewPanelWidgetState::syncWebPreview() {
  const base::LifetimeToken alive = life_.token();
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  if (!usesExternalBackend() || !root || root->empty()) {
    co_await stopWebPreview();
    co_return;
  }
  const project::BuildConfiguration* configuration = effectiveConfiguration();
  // Copied out because the name is still used by the start below, which suspends, while the
  // configuration pointer belongs to state that may change meanwhile.
  const std::string kind = configuration->kind;
  const std::string name = configuration->name;
  // Server, backend and listeners are made together and kept until stopWebPreview drops them
  // together. A later call skips this block and goes straight to start.
  if (!webServer_) {
    webServer_ = std::make_shared<WebPreviewServer>();
    WebBackendBuildContext context;
    context.projectRoot = *root;
    // The lambda holds its own copy of the root, since the local one ends with this coroutine
    // while the backend keeps the callback.
    context.readSource = [root = *root](const std::string& file) { return readProjectSource(root, file); };
    context.server = webServer_;
    context.launcher = webLauncher_;
    context.capture = [](double pixelRatio) { return WebPreviewSurface::capture(pixelRatio); };
    externalBackend_ = BackendRegistry::instance().create(kind, context);
    // Both listeners hear the same message stream and pick by the "type" field: "selected" opens
    // code, "tree" signals a rendered page.
    webSelectedSub_ = webServer_->messages().listen([this](const base::Json& message) {
      if (base::getString(message, "type") == "selected") onWebElementSelected(message);
    });
    webTreeSub_ = webServer_->messages().listen([this](const base::Json& message) {
      if (base::getString(message, "type") == "tree") onWebPageRendered();
    });
    webWarningsListener_ = webServer_->warnings().addListener([this] { onWebWarnings(); });
  }
  // A local owner for the time of the await: stopWebPreview may empty webServer_ while the start
  // is still pending.
  std::shared_ptr<WebPreviewServer> server = webServer_;
  server->defaultAcceptLanguage =
      app::acceptLanguageHeader(quillon::AppLifecycle::preferredLocales(), effectiveLocale());
  std::optional<std::string> address;
  try {
    base::Future<std::string> starting = server->start(*root, name);
    address = co_await starting;
  } catch (const std::exception&) {
    // A failed start is shown as having no address, so a URL from an earlier start is cleared
    // below.
    address.reset();
  }
  // The panel may be gone after the await. The token is a local and is tested first, because
  // mounted() already reads the panel.
  if (alive.ended() || !mounted()) co_return;
  if (address != webUrl_) setState([&] { webUrl_ = address; });
}

// Moving the server into a local makes a second call return at once, and keeps the object alive
// until dispose has finished.
base::Future<void> PreviewPanelWidgetState::stopWebPreview() {
  std::shared_ptr<WebPreviewServer> server = std::move(webServer_);
  if (!server) co_return;
  const base::LifetimeToken alive = life_.token();
  // Cleared first, so a later call never sees a half-stopped server.
  webServer_.reset();
  externalBackend_.reset();
  webSelectedSub_.reset();
  webTreeSub_.reset();
  webWarningsListener_.reset();
  co_await server->dispose();
  if (alive.ended()) co_return;
  if (webLauncher_) webLauncher_->stop();
  // Published issues outlive the widget's own display, so they are withdrawn even when the panel
  // is no longer mounted; the setState below needs it mounted.
  if (!webRuntimeIssues_.empty()) {
    webRuntimeIssues_.clear();
    publishRuntimeIssues();
  }
  if (mounted())
    setState([this] {
      webUrl_.reset();
      webWarnings_.clear();
      chromeMissing_ = false;
    });
}

// Gives the address of the page being previewed, falling back to the server's own webUrl_ when the
// target has no path or the server knows no page for it.
std::optional<std::string> PreviewPanelWidgetState::webTargetUrl() {
  const PreviewTarget target = currentPreviewTarget();
  if (!target.path || !webServer_) return webUrl_;
  if (std::optional<std::string> page = webServer_->pageUrl(*target.path)) return page;
  return webUrl_;
}

std::optional<std::string> PreviewPanelWidgetState::webTargetOneUseUrl() {
  const std::optional<std::string> address = webTargetUrl();
  if (!address || !webServer_) return std::nullopt;
  return webServer_->oneUseAddress(*address);
}

std::optional<base::Json> PreviewPanelWidgetState::webPreviewSiteCookie() const {
  if (!webServer_) return std::nullopt;
  const std::optional<std::string> base = webServer_->baseUrl();
  if (!base) return std::nullopt;
  // Asked once for each browser an agent starts: each gets a value of its own.
  return base::Json{{"name", webServer_->cookieName()}, {"value", webServer_->openSession()}, {"url", *base}};
}

std::string PreviewPanelWidgetState::embeddedWebSession() {
  // The web view of one port keeps its browser, and so its value, across builds.
  if (!webServer_) return {};
  // The value is cached together with its port. If the server moves from port 8100 to 8101, a new
  // session is opened; a rebuild on 8100 returns the stored one. An empty value is not kept, so
  // the next call asks again.
  if (embeddedWebSession_.first != webServer_->port() || embeddedWebSession_.second.empty())
    embeddedWebSession_ = {webServer_->port(), webServer_->openSession()};
  return embeddedWebSession_.second;
}

std::optional<std::string> PreviewPanelWidgetState::webPreviewToken() const {
  if (!webServer_ || !webServer_->baseUrl()) return std::nullopt;
  return webServer_->token();
}

// Null both when no server runs and when the external backend is of another class, so callers have
// to test the result.
WebBackend* PreviewPanelWidgetState::runningWebBackend() {
  return webServer_ ? dynamic_cast<WebBackend*>(externalBackend_.get()) : nullptr;
}

void PreviewPanelWidgetState::renderWeb() {
  // Assigning the timer replaces the pending one, which makes this a debounce. With debounceMs at
  // 300, calls at 0 and 200 ms lead to one render at 500 ms.
  renderTimer_ = base::Timer(view().debounceMs, [this] { base::detach(runWebRender()); });
}

base::Future<void> PreviewPanelWidgetState::runWebRender() {
  const base::LifetimeToken alive = life_.token();
  std::optional<std::string> entry = co_await resolveConfigEntryPath();
  if (alive.ended() || !mounted()) co_return;
  // A configuration without an entry falls back to the file open in the view; with neither there
  // is nothing to render.
  if (!entry || entry->empty()) entry = view().filePath;
  if (!entry || entry->empty()) co_return;
  // The copy keeps the backend alive through render, as stopWebPreview may reset the member during
  // the await.
  const std::shared_ptr<LivePreviewBackend> backend = externalBackend_;
  if (!backend) co_return;
  co_await backend->render(*entry, buildOverrides());
}

base::Future<void> PreviewPanelWidgetState::reloadWeb() {
  if (const std::shared_ptr<LivePreviewBackend> backend = externalBackend_) {
    co_await backend->reload();
  } else if (const auto embedded = embeddedBackend_) {
    co_await embedded->reload();
  }
}

void PreviewPanelWidgetState::onWebPageRendered() {
  // A burst of page loads publishes once, after the last.
  screenIssuesTimer_ = base::Timer(kScreenIssuesDelay, [this] { base::detach(publishScreenIssues(nullptr)); });
}

void PreviewPanelWidgetState::onWebElementSelected(const base::Json& message) {
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  if (!root) return;
  // The page sends a "src" string, which is resolved against the project's sources. If it leads to
  // no source, the click is ignored.
  const std::optional<InspectorNodeSource> source = sourceFromDataTovikSrc(
      base::getString(message, "src"),
      [root = *root](const std::string& file) { return readProjectSource(root, file); });
  if (!source) return;
  const std::string path = *root + "/tovik/" + source->file;
  if (view().onOpenSource) view().onOpenSource(path, source->line);
  const base::Json selection{{"file", path}, {"line", source->line}, {"column", source->column}};
  openCodeForSelectedElement(selection);
  // An element without an id is published under its file path, so the selection still has an
  // identifier.
  publishGuestSelection(base::getString(message, "id").value_or(path), selection);
}

void PreviewPanelWidgetState::onWebWarnings() {
  std::vector<web::CompileWarning> warnings =
      webServer_ ? webServer_->warnings().value() : std::vector<web::CompileWarning>{};
  if (!mounted()) return;
  setState([&] { webWarnings_ = warnings; });
  publishWebWarnings(warnings);
}

void PreviewPanelWidgetState::publishWebWarnings(const std::vector<web::CompileWarning>& warnings) {
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  // All warnings are filed under one key: the viewed file's issue path, or "preview" when there is
  // none.
  const std::string key = issueFilePath(view().filePath, agentProjectFiles(), root).value_or("preview");
  // Emptied first, so issues filed under a previous file's key do not linger after the view moves
  // on. Publishing happens even with an empty list, which is what removes resolved warnings.
  webRuntimeIssues_.clear();
  if (!warnings.empty()) webRuntimeIssues_[key] = webWarningIssues(warnings, key);
  publishRuntimeIssues();
}

base::Future<void> PreviewPanelWidgetState::openWebPreviewWindow() {
  const base::LifetimeToken alive = life_.token();
  const std::optional<std::string> address = webTargetUrl();
  const std::optional<std::string> base = webServer_ ? webServer_->baseUrl() : std::nullopt;
  if (!address || !base) co_return;
  const WebPreviewLaunchResult result =
      webLauncher_->launch(*address, {webServer_->cookieName(), webServer_->openSession(), *base});
  // A window that is already open is steered to the current page instead of being started again;
  // an empty path stands for a target without one.
  if (result == WebPreviewLaunchResult::alreadyRunning) {
    if (LivePreviewBackend* backend = currentBackend())
      co_await backend->navigate(currentPreviewTarget().path.value_or(""));
    co_return;
  }
  if (alive.ended() || !mounted()) co_return;
  // Written after each launch that gets here, so a later success also takes the missing-browser
  // notice away.
  setState([&] { chromeMissing_ = result == WebPreviewLaunchResult::chromeNotFound; });
}

void PreviewPanelWidgetState::openWebInBrowser() {
  const std::optional<std::string> target = webTargetUrl();
  if (!target || !webServer_) return;
  std::string failure;
  // The page is read once the browser has started, which on a loaded machine takes a while: it
  // is kept until its ticket was traded, or past the ticket's life, when it leads nowhere.
  auto kept = browserHandoffs_.insert(browserHandoffs_.end(), BrowserHandoff{});
  try {
    const base::LifetimeToken alive = life_.token();
    // The ticket callback can fire after the panel is gone, hence the token. It and the timer
    // erase through the stored iterator, so the container must keep iterators valid while other
    // records come and go.
    const std::string address = webServer_->handoffAddress(*target, [this, alive, kept] {
      if (alive.alive()) browserHandoffs_.erase(kept);
    });
    kept->page = std::make_shared<WebPreviewHandoff>(address);
    // Two seconds past the ticket's lifetime, so the record is not dropped while its ticket could
    // still be traded.
    kept->expiry = base::Timer(WebPreviewTickets::kHandoffLifetime + std::chrono::seconds(2),
                               [this, kept] { browserHandoffs_.erase(kept); });
    // On success the record stays and is erased later by the callback or the timer. A refusal or
    // an exception falls through to the erase below, with the failure text set for the message.
    if (openInSystemBrowser(kept->page->fileUrl())) return;
    failure = "xdg-open";
  } catch (...) {
    failure = base::exceptionText(std::current_exception());
  }
  browserHandoffs_.erase(kept);
  const auto* scope = context().getInheritedViewOfExactType<editor_ui::EditorLocalizationsScope>();
  // Without a localization scope above this widget the message appears in English.
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      scope && scope->texts ? scope->texts : editor_ui::lookupEditorLocalizationsByName("en");
  showSnackBar(texts->previewBrowserNotGiven(failure));
}

std::string PreviewPanelWidgetState::webAppWindowProfile() const {
  return webLauncher_ ? webLauncher_->profilePath() : std::string();
}

}  // namespace tovik::editor
