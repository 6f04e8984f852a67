/*
 * Assembles a chat pane from the editor plugin and runs it. The plugin functions gather context
 * sources, services and, when the form brings none, a controller; the pane's constructor joins
 * them in a runtime and subscribes it to project, editor, preview and workspace changes. Most
 * callbacks hold plain pointers and look things up when called, so they see the current agent,
 * session and project, but the plugin and its parts must outlive the pane. A controller from the
 * form is borrowed: the pane neither disposes it nor keeps drafts for it.
 */
#include "agent_chat/studio_chat_pane.h"

#include "agent_chat/attachments/attachment_controller.h"
#include "agent_chat/chat_debug_hooks.h"
#include "agent_chat/chat_panel_widget.h"
#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/controllers/chat_panel_runtime.h"
#include "agent_chat/studio_agent_setup.h"
#include "agent_chat/studio_attachments.h"
#include "agent_chat/studio_chat_pane_impl.h"
#include "agents/router/agent_backend_router.h"
#include "app/window/studio_platform.h"
#include "base/json/json.h"
#include "editor/core/chat/chat_draft_keeper.h"
#include "editor/core/diagnostics/agent_diagnostic_lines.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/editor_state/editor_state_controller.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/host/method_channel_editor_pasteboard.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/services/editor_locale.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/services/project_consent_gate.h"
#include "editor/widgets/project/workspace_trust.h"
#include "platform/client/account_model/account_state.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/client/controllers/platform_billing_controller.h"
#include "quillon/services/method_channel.h"

namespace tovik::agent_chat {
namespace {

// The editor context each message carries: the preview's selection and state and the code
// editor's tab from their sessions, and the project's diagnostics.
ChatContextSources pluginContext(editor::TovikEditorPlugin& plugin, editor::StudioParts* parts) {
  ChatContextSources sources;
  sources.readsParts = parts != nullptr;
  // Without parts the other sources stay unset too, including diagnostics, locale and log.
  if (!parts) return sources;
  // The pick is asked of the connected preview, while state and source come from the current one.
  // With none connected, a ready future with no pick lets the caller wait in the same way.
  sources.previewPick = [parts]() -> base::Future<std::optional<agent_tools::PreviewPick>> {
    agent_tools::PreviewSession* preview = parts->previews().connected();
    if (!preview) return base::makeReadyFuture(std::optional<agent_tools::PreviewPick>());
    return preview->pickedElement();
  };
  sources.codeEditor = [parts]() -> std::optional<agent_tools::ActiveCodeSpot> {
    const agent_tools::CodeEditorSession* editor = parts->codeEditors().current();
    if (!editor) return std::nullopt;
    return editor->activeSpot();
  };
  sources.previewState = [parts]() -> std::optional<agent_tools::PreviewStateReport> {
    const agent_tools::PreviewSession* preview = parts->previews().current();
    if (!preview) return std::nullopt;
    return preview->state();
  };
  sources.previewSource = [parts]() -> std::optional<agent_tools::PreviewShownSource> {
    const agent_tools::PreviewSession* preview = parts->previews().current();
    if (!preview) return std::nullopt;
    return preview->shownSource();
  };
  editor::TovikEditorPlugin* host = &plugin;
  sources.diagnostics = [host] { return editor::issueLines(host->diagnostics().hub()); };
  sources.locale = [] { return editor::editorLocale(); };
  sources.log = [host](const std::string& line) {
    // The agent is checked per line, so lines logged while there is none are dropped.
    if (const auto& agent = host->agent()) agent->logUiAction("context", line);
  };
  return sources;
}

ChatPanelServices pluginServices(editor::TovikEditorPlugin& plugin, editor::StudioParts* parts,
                                 const StudioChatPaneForm& form) {
  editor::TovikEditorPlugin* host = &plugin;
  ChatPanelServices services;
  services.context = pluginContext(plugin, parts);
  // Set even when there are no parts. The pointer is copied into the callback because form is only
  // a reference and may end before the services do.
  if (form.workspace)
    services.context.workspace = [workspace = form.workspace] { return workspace->value(); };
  services.selectAgentBackend = [host](const std::string& id) { return host->selectAgentBackend(id); };
  // An agent that is not a router gives an empty list rather than an error.
  services.backendIds = [host] {
    auto* router = dynamic_cast<agents::AgentBackendRouter*>(host->agent().get());
    return router ? router->backendIds() : std::vector<std::string>{};
  };
  services.abandonPendingConsent = [host] { host->consentGate().abandon(); };
  services.markup = [host](const std::string& name) { return host->loadChromeMarkup(name); };
  services.projectPath = [host] { return host->projectState().projectPath.value(); };
  services.trustAction = [](const std::string& path) { return editor::trustActionForOpenProject(path); };
  services.billing = &plugin.platform().billing();
  services.signIn = [host] { (void)host->platform().authCubit().signIn(); };
  // Made anew on each call, so the coding agent's readiness is as of the moment the set-up is
  // asked for.
  services.setupOffer = [host] { return studioAgentSetupOffer(*host); };
  services.chatImages = &plugin.chatImages();
  services.registerPanel = [host](std::shared_ptr<const editor::ChatPanelModel> panel) {
    host->registerChatPanel(std::move(panel));
  };
  services.unregisterPanel = [host](const editor::ChatPanelModel* panel) { host->unregisterChatPanel(panel); };
  services.pictureProgress = &plugin.imageGenerationProgress();
  services.attachments = studioAttachmentController(plugin);
  services.pasteboard =
      std::make_shared<editor::MethodChannelEditorPasteboard>(std::make_shared<quillon::MethodChannel>(
          app::StudioPlatform::toolkitMessenger(), app::StudioPlatform::kWindowChannel));
  return services;
}

// The controller gets the balance and sign-in state as functions, not as values, so it reads them
// as they are when it asks. Consent decisions are handed on to the plugin's gate.
std::shared_ptr<ChatPanelController> pluginController(editor::TovikEditorPlugin& plugin) {
  editor::TovikEditorPlugin* host = &plugin;
  auto creditBalance = [host]() -> std::optional<double> {
    const auto& credits = host->platform().billing().credits();
    // No value means the balance is not known, which is different from a balance of 0.
    if (!credits) return std::nullopt;
    return static_cast<double>(credits->amount);
  };
  auto signedIn = [host] {
    return host->platform().authCubit().state().status == platform::AccountStatus::signedIn;
  };
  auto controller = std::make_shared<ChatPanelController>(plugin.agent(), creditBalance, signedIn);
  controller->decideConsent = [host](const std::string& id, bool approved) {
    (void)host->consentGate().decide(id, approved);
  };
  controller->allowConsentAlways = [host](const std::string& id) { host->consentGate().decideAlways(id); };
  return controller;
}

// Collects what the pane needs, leaving pointers null for what does not apply. A form with its own
// controller gets neither a new controller nor the draft keeper, since both go with a chat this
// pane owns.
StudioChatPaneParts pluginParts(editor::TovikEditorPlugin& plugin, editor::StudioParts* studioParts,
                                editor::GuestInspectorBus* inspector, const StudioChatPaneForm& form) {
  StudioChatPaneParts parts;
  parts.services = pluginServices(plugin, studioParts, form);
  if (!form.controller) parts.controller = pluginController(plugin);
  parts.debugServer = plugin.debugServer();
  parts.projectState = &plugin.projectState();
  parts.editorChanges = studioParts ? &studioParts->editorChangeCount() : nullptr;
  parts.inspector = inspector;
  if (!form.controller) parts.drafts = &plugin.chatDrafts();
  return parts;
}

}  // namespace

// The form's controller wins over the one in parts, and the runtime is built on whichever was
// chosen, so view, runtime and listeners share one conversation.
StudioChatPaneImpl::StudioChatPaneImpl(StudioChatPaneParts parts, StudioChatPaneForm form)
    : debugServer_(parts.debugServer),
      projectState_(parts.projectState),
      form_(form),
      controller_(form.controller ? form.controller : parts.controller),
      runtime_(std::make_shared<ChatPanelRuntime>(controller_, parts.services)) {
  // A pane with onBridge is bound to another host: its runtime starts with false and it registers
  // no debug hooks.
  const bool bound = static_cast<bool>(form_.onBridge);
  runtime_->start(!bound);
  if (!bound) registerChatDebugHooks(debugServer_, controller_, parts.services.attachments);
  // The composer offers the open project's files for mentions.
  if (projectState_) {
    projectPathListening_ = projectState_->projectPath.addListener(
        [this] { runtime_->setProjectRoot(projectState_->projectPath.value()); });
    // The listener covers later changes; this call hands over the path that is already open.
    runtime_->setProjectRoot(projectState_->projectPath.value());
  }
  // Editor, preview and workspace changes refresh the context chips.
  if (parts.inspector)
    inspectorListening_ = parts.inspector->addListener([this] { runtime_->scheduleContextRefresh(); });
  // Every edit and tab change of the code editor counts there.
  if (parts.editorChanges)
    editorChangesListening_ =
        parts.editorChanges->addListener([this] { runtime_->scheduleContextRefresh(); });
  if (form_.workspace)
    workspaceListening_ = form_.workspace->addListener([this] { runtime_->scheduleContextRefresh(); });
  if (parts.drafts && !form_.controller) keepDrafts_(*parts.drafts);
}

// Restores the draft stored for the open project, then stores the controller's draft again on its
// notifications. The keeper is held by reference and must outlive the listening.
void StudioChatPaneImpl::keepDrafts_(editor::ChatDraftKeeper& drafts) {
  // The key is the project path, or an empty string with no project open. It is read at each call,
  // so a draft is stored under the project open at that moment.
  auto project = [state = projectState_] {
    return state ? state->projectPath.value().value_or("") : std::string();
  };
  // Text already in the controller is not overwritten. Restoring comes before listening, so it
  // does not trigger a store of its own.
  if (controller_->draft().empty()) controller_->setDraft(drafts.draftOf(project()));
  draftListening_ = controller_->addListener(
      [this, &drafts, project] { drafts.keep(project(), controller_->draft()); });
}

// The views built from this pane keep the controller alive, so it is disposed here, with the
// pane, rather than when the last view lets go of it.
StudioChatPaneImpl::~StudioChatPaneImpl() {
  // A borrowed controller is still in use by its owner, so it is left untouched.
  if (form_.controller) return;
  removeChatDebugHooks(debugServer_, controller_.get());
  controller_->dispose();
}

quillon::ViewRef StudioChatPaneImpl::build() {
  // Each build makes a new widget over the same controller and runtime, so the conversation does
  // not depend on the widget's life.
  auto panel = std::make_shared<ChatPanelWidget>(controller_, runtime_);
  panel->embedded = form_.embedded;
  panel->onBridge = form_.onBridge;
  return panel;
}

base::Json StudioChatPaneImpl::stateReport(editor::ChatStateTexts texts) const {
  return runtime_->stateReport(texts);
}

// Makes panes with an empty form, so each one owns its controller and keeps drafts. The inspector
// bus comes from the caller.
editor::StudioChatPaneFactory studioChatPaneFactory(editor::TovikEditorPlugin& plugin) {
  return [&plugin](editor::StudioParts* parts,
                   editor::GuestInspectorBus& inspector) -> std::shared_ptr<editor::StudioChatPane> {
    return std::make_shared<StudioChatPaneImpl>(pluginParts(plugin, parts, &inspector, StudioChatPaneForm{}),
                                                StudioChatPaneForm{});
  };
}

// Makes panes from a form given by the caller. The inspector bus is passed on just for the studio
// shell; otherwise it is null, and the pane does not refresh its context on inspector changes.
StudioChatPaneMaker studioChatPaneMaker(editor::TovikEditorPlugin& plugin, ChatPaneInspector inspector) {
  return [&plugin, inspector](StudioChatPaneForm form) {
    editor::GuestInspectorBus* bus =
        inspector == ChatPaneInspector::studioShell ? plugin.studioInspectorBus() : nullptr;
    // Naming form twice works because std::move is only a cast here: pluginParts has read the form
    // before make_unique moves from it.
    return std::make_unique<StudioChatPaneImpl>(pluginParts(plugin, &plugin.studioParts(), bus, form),
                                                std::move(form));
  };
}

}  // namespace tovik::agent_chat
