// The plug-in's debug hooks: what the loopback control server answers about the studio (the
// account, the cloud, updates, history, opening, frames, the agent, the home composer).

#include <chrono>

#include "agents/interface/agent_interface.h"
#include "app/plugins/plugin_manager.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/loop_wake_count.h"
#include "editor/core/agent_service/editor_screenshot_capture.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/core/debug/debug_keyed_views.h"
#include "editor/core/debug/debug_text_contrast.h"
#include "editor/core/debug/studio_view_finder_hook.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/home_session_store.h"
#include "editor/core/project/project_history.h"
#include "editor/host/agent_state_report.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/plugin/project_opening.h"
#include "editor/preview/web/web_preview_surface.h"
#include "editor/services/app_update/app_update_service.h"
#include "editor/services/app_update/studio_app_updates.h"
#include "editor/services/editor_locale.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/editor_save_status.h"
#include "editor/services/open_project_link.h"
#include "editor/services/platform/builds_session_hook.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/services/platform/platform_sync_hook.h"
#include "editor/services/project_builds_session.h"
#include "editor/services/projects_directory.h"
#include "editor/services/version_history_session.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/binding.h"
#include "render/host/tovik_render_host.h"
#include "render/scaling/app_capture.h"

namespace tovik::editor {
namespace {

// The chat panels' workspace context for "studio.state": kind, title and lines, or null.
base::Json workspaceContextReport(const std::optional<agents::WorkspaceContext>& context) {
  if (!context) return nullptr;
  base::Json report = base::Json::object();
  report["kind"] = context->kind;
  report["title"] = context->title;
  report["lines"] = context->lines;
  return report;
}

}  // namespace

base::Future<std::optional<std::vector<std::uint8_t>>> TovikEditorPlugin::previewPicture_(
    std::optional<double> ratio) {
  std::optional<std::vector<std::uint8_t>> bytes;
  const agent_tools::PreviewSessionHub& previews = studioParts().previews();
  if (agent_tools::PreviewSession* guest = previews.connected()) {
    base::Future<std::optional<std::vector<std::uint8_t>>> shot = guest->screenshot(ratio.value_or(1.0));
    bytes = co_await shot;
  }
  if (!bytes) {
    // The window with the preview held still for the shot, released even when the shot fails.
    base::Future<std::optional<std::vector<std::uint8_t>>> window = captureEditorScreenshot(
        previews, [](std::optional<double> given) { return render::captureAppBoundary(given); },
        ratio.value_or(2.0));
    bytes = co_await window;
  }
  co_return bytes;
}

base::Future<void> TovikEditorPlugin::startDebugServer_() {
  debugServer_ = std::make_unique<DebugControlServer>(base::EventLoop::current());
  if (mcpService_) {
    // The guest engine's picture while the preview panel has one, else the studio window with the
    // preview held still.
    debugServer_->capturePreview = [this](std::optional<double> ratio) { return previewPicture_(ratio); };
    debugServer_->freezePreview = [this] {
      agent_tools::PreviewSession* shown = studioParts().previews().current();
      return shown ? shown->freeze() : base::makeReadyFuture();
    };
    debugServer_->unfreezePreview = [this] {
      if (agent_tools::PreviewSession* shown = studioParts().previews().current()) shown->unfreeze();
    };
  }
  base::Future<void> started = debugServer_->start();
  co_await started;
  registerDebugHooks_();
}

void TovikEditorPlugin::registerDebugHooks_() {
  // The website preview's page as shown, when a web view shows one.
  debugServer_->captureWebPreview = [](std::optional<double> pixelRatio) {
    return WebPreviewSurface::capture(pixelRatio.value_or(1.0));
  };
  // The account state; with "login" (an e-mail) and "password", first signs in as the sign-in
  // screen does and answers once that has ended.
  debugServer_->registerHook("platform.account", [this](const DebugControlServer::Parameters& parameters) {
    const auto login = parameters.find("login");
    const auto password = parameters.find("password");
    if (login == parameters.end() || password == parameters.end())
      return base::makeReadyFuture(std::optional<std::string>(platform().accountReport()));
    return platform().authCubit().login(login->second, password->second).then([this](bool) {
      return std::optional<std::string>(platform().accountReport());
    });
  });
  // The billing state; with "action", first runs that "billing:" action as the account views do.
  debugServer_->registerHook("platform.billing", [this](const DebugControlServer::Parameters& parameters) {
    const auto action = parameters.find("action");
    if (action != parameters.end() && !platform().runBillingAction(action->second))
      return base::makeReadyFuture(std::optional<std::string>("not a billing action: " + action->second));
    return base::makeReadyFuture(std::optional<std::string>(platform().billingReport()));
  });
  // The publications; with "action", first runs "unpublish:<project id>"; with "saveArtifact"
  // (a project id) and "path", saves that publication's first package there and says how it went.
  debugServer_->registerHook(
      "platform.publications", [this](const DebugControlServer::Parameters& parameters) {
        const auto action = parameters.find("action");
        if (action != parameters.end() && !platform().runPublicationsAction(action->second))
          return base::makeReadyFuture(
              std::optional<std::string>("not a publications action: " + action->second));
        const auto save = parameters.find("saveArtifact");
        const auto path = parameters.find("path");
        if (save != parameters.end() && path != parameters.end())
          return platform().saveArtifact(save->second, path->second).then([](const std::string& outcome) {
            return std::optional<std::string>(outcome);
          });
        return base::makeReadyFuture(std::optional<std::string>(platform().publicationsReport()));
      });
  // The open project's cloud builds; with "action", first runs "start:<configuration>" or
  // "publish-content" as the builds window does.
  debugServer_->registerHook("platform.builds", [this](const DebugControlServer::Parameters& parameters) {
    const auto action = parameters.find("action");
    if (action != parameters.end() && !platform().runBuildsAction(action->second))
      return base::makeReadyFuture(std::optional<std::string>("not a builds action: " + action->second));
    return base::makeReadyFuture(std::optional<std::string>(platform().buildsReport()));
  });
  // The referral state; with "action", first runs that "referral." action.
  debugServer_->registerHook("platform.referral", [this](const DebugControlServer::Parameters& parameters) {
    const auto action = parameters.find("action");
    if (action != parameters.end() && !platform().runReferralAction(action->second))
      return base::makeReadyFuture(std::optional<std::string>("not a referral action: " + action->second));
    return base::makeReadyFuture(std::optional<std::string>(platform().referralReport()));
  });
  // The self-update's state; with "action", first runs "check", "apply" (only with a build
  // ready) or "channel:<name>" as the build and update panels do.
  debugServer_->registerHook("app.update", [this](const DebugControlServer::Parameters& parameters) {
    if (!appUpdates_) return base::makeReadyFuture(std::optional<std::string>("no update cycle"));
    const auto action = parameters.find("action");
    if (action != parameters.end()) {
      const std::string& name = action->second;
      AppUpdateService* service = appUpdates_->service();
      if (name == "check" && service) {
        (void)service->checkForUpdate();
      } else if (name == "apply" && service && service->prepared()) {
        appUpdates_->apply();
      } else if (name.rfind("channel:", 0) == 0) {
        return appUpdates_->changeChannel(name.substr(8)).then([this] {
          return std::optional<std::string>(appUpdates_->report());
        });
      } else {
        return base::makeReadyFuture(std::optional<std::string>("not an update action now: " + name));
      }
    }
    return base::makeReadyFuture(std::optional<std::string>(appUpdates_->report()));
  });
  // The open project's sync state; with "action", first runs one of the sync actions of
  // platform_sync_hook.h.
  debugServer_->registerHook("platform.sync", [this](const DebugControlServer::Parameters& parameters) {
    EditorPlatformSyncService* service =
        render::tovikRenderHost().previewMode ? nullptr : platform().syncService();
    if (!service) return base::makeReadyFuture(std::optional<std::string>("no sync service"));
    const auto action = parameters.find("action");
    PlatformSyncHookContext context{[this] { return services_->projectHistory->paths(); },
                                    [this] { return projectsDirectory().ensure(); }};
    return runPlatformSyncHook(*service, context,
                               action == parameters.end() ? std::nullopt : std::optional(action->second))
        .then([](const std::string& report) { return std::optional<std::string>(report); });
  });
  // The builds window's state; with "action", first runs one of its actions
  // (builds_session_hook.h).
  debugServer_->registerHook("builds.session", [this](const DebugControlServer::Parameters& parameters) {
    ProjectBuildsSession* session = projectBuildsSession();
    if (!session) return base::makeReadyFuture(std::optional<std::string>("no builds session"));
    const auto action = parameters.find("action");
    return runBuildsSessionHook(*session, editor_ui::lookupEditorLocalizationsByName(editorLocale()),
                                action == parameters.end() ? std::nullopt : std::optional(action->second))
        .then([](const std::string& report) { return std::optional<std::string>(report); });
  });
  // The version history window's state; with "action", first runs "open" or "restore:<revision
  // id>" (asked and confirmed) as the window's buttons do.
  debugServer_->registerHook("platform.history", [this](const DebugControlServer::Parameters& parameters) {
    VersionHistorySession& history = versionHistory();
    base::Future<void> acted = base::makeReadyFuture();
    const auto action = parameters.find("action");
    if (action != parameters.end() && action->second == "open") {
      acted = history.open();
    } else if (action != parameters.end() && action->second.rfind("restore:", 0) == 0) {
      history.askRestore(action->second.substr(8));
      if (!history.pending())
        return base::makeReadyFuture(std::optional<std::string>("no such revision to restore"));
      acted = history.confirmRestore();
    } else if (action != parameters.end()) {
      return base::makeReadyFuture(std::optional<std::string>("not a history action: " + action->second));
    }
    return acted.then([this] {
      const VersionHistorySession& shown = versionHistory();
      base::Json report = base::Json::object();
      report["linked"] = shown.isLinked();
      base::Json revisions = base::Json::array();
      for (const platform::RevisionSummary& revision : shown.revisions())
        revisions.push_back(revision.revisionId);
      report["revisions"] = revisions;
      report["current"] = shown.currentRevisionId() ? base::Json(*shown.currentRevisionId()) : base::Json();
      const RestoreOutcome outcome = shown.outcome();
      report["outcome"] = outcome == RestoreOutcome::restored ? "restored"
                          : outcome == RestoreOutcome::failed ? "failed"
                                                              : "none";
      return std::optional<std::string>(base::writeCompactJson(report));
    });
  });
  debugServer_->registerHook("editor.open", [this](const DebugControlServer::Parameters& parameters) {
    const auto found = parameters.find("path");
    const std::string path = found == parameters.end() ? std::string() : found->second;
    base::Json arguments = base::Json::object();
    arguments["path"] = path;
    return projectOpening().openProjectControl(std::move(arguments)).then([path](const base::Json& answer) {
      if (answer.contains("error") && answer["error"].is_string())
        return std::optional<std::string>(answer["error"].get<std::string>());
      return std::optional<std::string>("opened " + path);
    });
  });
  debugServer_->registerHook("editor.link", [this](const DebugControlServer::Parameters& parameters) {
    const auto found = parameters.find("url");
    const std::string url = found == parameters.end() ? std::string() : found->second;
    const std::optional<std::string> path = openProjectPathFrom(url);
    if (!path) return base::makeReadyFuture(std::optional<std::string>("not an open-project link: " + url));
    return projectOpening().openProjectFromLink(*path).then(
        [url] { return std::optional<std::string>("took " + url); });
  });
  // How many frames the studio has drawn and whether one is asked for, and how often its loop has
  // woken from sleep: an idle studio draws none and rarely wakes.
  debugServer_->registerHook("studio.frames", [](const DebugControlServer::Parameters&) {
    base::Json answer = base::Json::object();
    answer["wakeups"] = base::loopWakeCount();
    if (quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance()) {
      const quillon::Scheduler& scheduler = binding->scheduler();
      answer["frames"] = scheduler.frameCount();
      answer["repaintedPixels"] = binding->repaintedPixels();
      answer["scheduled"] = scheduler.hasScheduledFrame();
      answer["tickers"] = scheduler.transientCallbackCount();
      // Microseconds of the steady clock (the system's monotonic one) a caller compares its own
      // key press with.
      const auto micros = [](const std::optional<std::chrono::steady_clock::time_point>& at) {
        return at ? base::Json(std::chrono::duration_cast<std::chrono::microseconds>(at->time_since_epoch()).count())
                  : base::Json(nullptr);
      };
      answer["keyPressedAt"] = micros(binding->keyAnswer().pressedAt);
      answer["keyShownAt"] = micros(binding->keyAnswer().shownAt);
      answer["keyFrameStartedAt"] = micros(binding->keyAnswer().frameStartedAt);
      answer["keyFrameBuildStartedAt"] = micros(binding->keyAnswer().frameBuildStartedAt);
    }
    return base::makeReadyFuture(std::optional<std::string>(answer.dump()));
  });
  // The keyed views on screen and where they are: scripts find a control and its place here.
  debugServer_->registerHook("studio.keys", [](const DebugControlServer::Parameters&) {
    return base::makeReadyFuture(std::optional<std::string>(keyedViewsReport()));
  });
  // The texts of the window as last painted that fall below their contrast ratio.
  debugServer_->registerHook("studio.contrast", [](const DebugControlServer::Parameters& parameters) {
    const auto text = parameters.find("text");
    return base::makeReadyFuture(
        std::optional<std::string>(windowTextContrastReport(text == parameters.end() ? "" : text->second)));
  });
  // "ui.find" over the whole window until the studio's own finder replaces it.
  registerViewFinderHook(*debugServer_, {});
  // "studio.state": what the studio shows, the fields of the shell's report, with the
  // agent back end's state under "agent".
  // Sends "text" to the agent as a chat message would, and "then", when given, right after it in
  // the same tick; answers at once, the turns go on.
  debugServer_->registerHook("agent.send", [this](const DebugControlServer::Parameters& parameters) {
    const auto text = parameters.find("text");
    if (!services_->agent || text == parameters.end() || text->second.empty())
      return base::makeReadyFuture(std::optional<std::string>("no agent or no text"));
    (void)services_->agent->sendMessage(text->second, std::nullopt);
    if (const auto then = parameters.find("then"); then != parameters.end() && !then->second.empty())
      (void)services_->agent->sendMessage(then->second, std::nullopt);
    return base::makeReadyFuture(std::optional<std::string>("sent"));
  });
  // With "problems=none" the problems' list is left out: a script that polls the shell's state
  // need not fetch a large document's findings at each look. The chat's and the agents' messages
  // come as their sizes and the last one's tail unless "texts=full" asks for them whole: a probe
  // of a long chat would copy megabytes at each look.
  debugServer_->registerHook("studio.state", [this](const DebugControlServer::Parameters& parameters) {
    const auto asked = parameters.find("texts");
    const ChatStateTexts texts =
        asked != parameters.end() && asked->second == "full" ? ChatStateTexts::whole : ChatStateTexts::sizes;
    base::Json state = shellLink_.stateReport ? shellLink_.stateReport(texts) : base::Json::object();
    if (productLink_.stateReport)
      if (base::Json product = productLink_.stateReport(); product.is_object()) state.update(product);
    state["agent"] = agentStateReport(app::PluginManager::instance(), texts);
    state["saveState"] = editorSaveStateName(services_->saveStatus->value());
    state["imageGeneration"] = imageGenerationReport_();
    state["workspaceContext"] = workspaceContextReport(services_->workspaceContext.value());
    state["projectDataRevision"] = projectDataRevision_.value();
    const std::optional<std::string>& open = services_->projectState->projectPath.value();
    if (!state.contains("projectPath")) state["projectPath"] = open ? base::Json(*open) : base::Json(nullptr);
    std::string text = base::writeCompactJson(state);
    const auto problems = parameters.find("problems");
    if (shellLink_.appendProblems && (problems == parameters.end() || problems->second != "none")) {
      text.pop_back();
      text += ",\"problems\":";
      shellLink_.appendProblems(text);
      text += '}';
    }
    return base::makeReadyFuture(std::optional<std::string>(std::move(text)));
  });
  registerHomeDebugHooks_();
  if (slots_.registerProductDebugHooks) slots_.registerProductDebugHooks(*debugServer_);
}

void TovikEditorPlugin::registerHomeDebugHooks_() {
  // The home composer: with "draft", first types it; with "action", then runs that composer
  // action ("chat:send" sends the draft). Answers the composer and the home sessions.
  debugServer_->registerHook("home.chat", [this](const DebugControlServer::Parameters& parameters) {
    HomeChatSlot* chat = homeChat();
    if (!chat) return base::makeReadyFuture(std::optional<std::string>("no home chat"));
    base::Json report = base::Json::object();
    if (const auto draft = parameters.find("draft"); draft != parameters.end()) chat->setDraft(draft->second);
    if (const auto action = parameters.find("action"); action != parameters.end())
      report["handled"] = chat->handleAction(action->second);
    report["composer"] = chat->stateReport();
    const std::optional<std::string> onScreen = homeConversationOnScreen();
    report["conversation"] = onScreen ? base::Json(*onScreen) : base::Json(nullptr);
    const std::optional<std::string> working = agentWorkingRoot();
    report["workingRoot"] = working ? base::Json(*working) : base::Json(nullptr);
    base::Json sessions = base::Json::array();
    for (const HomeSessionEntry& entry : homeSessions().entries()) {
      base::Json row = base::Json::object();
      row["id"] = entry.id;
      row["prompt"] = entry.prompt;
      row["state"] = entry.state;
      row["dir"] = homeSessions().dirOf(entry.id);
      row["projectPath"] = entry.projectPath ? base::Json(*entry.projectPath) : base::Json(nullptr);
      row["lastReply"] = entry.lastReply ? base::Json(*entry.lastReply) : base::Json(nullptr);
      sessions.push_back(std::move(row));
    }
    report["sessions"] = std::move(sessions);
    return base::makeReadyFuture(std::optional<std::string>(base::writeCompactJson(report)));
  });
}

}  // namespace tovik::editor
