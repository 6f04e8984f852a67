/*
 * Shows the builds document in a dialog and carries out its actions. The entry function packs the
 * services into one inputs struct and pushes the dialog; the window's state then builds one
 * surface and opens the session after the first frame. Actions travel from the surface to
 * handleProjectBuildsAction, which calls the session or comes back through the callbacks made
 * here. Closures and coroutines that may run late check a lifetime token before they touch the
 * state.
 */
#include "editor/builds/project_builds_dialog.h"

#include <memory>

#include "app/host/tovik_app_host.h"
#include "app/shell/tovik_navigate_function.h"
#include "base/async/lifetime.h"
#include "editor/builds/native_project_builds_view.h"
#include "editor/builds/project_builds_action.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/project_builds_session.h"
#include "editor/widgets/project/artifact_download_message.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "platform/client/account_model/builds_controller.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/material/dialog.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/theme/button_shape.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"

namespace tovik::editor {
namespace {

using Localizations = std::shared_ptr<const editor_ui::EditorLocalizations>;

// Leaves for the billing section of the settings screen, when the application has a router.
void openPlans() {
  if (std::shared_ptr<quillon::UrlRouter> router = app::tovikAppHost().shell.activeRouter)
    app::TovikNavigateFunction::navigateTo(*router, "/settings?section=billing");
}

// The pointers are borrowed: controller, session and transfers must outlive the window and the
// closures that copy this struct. The other members are held by value.
struct BuildsWindowInputs {
  PlatformProjectBuildsSync sync;
  platform::BuildsController* builds;
  ChromeMarkupLoader loadMarkup;
  ProjectBuildsSession* session;
  platform::Transfers* transfers;
  PlatformLinkOpener link;
  Localizations localizations;
};

// The document in a rounded window that follows the session's size flag.
class ProjectBuildsWindow : public quillon::StatefulView {
 public:
  explicit ProjectBuildsWindow(BuildsWindowInputs inputs) : inputs(std::move(inputs)) {}
  BuildsWindowInputs inputs;
  std::unique_ptr<quillon::State> createState() const override;
};

class ProjectBuildsWindowState : public quillon::StateOf<ProjectBuildsWindow> {
 public:
  void initState() override {
    ProjectBuildsSession* session = view().inputs.session;
    // The session can outlive a window, so a size left from an earlier one is reset before this
    // window starts to listen.
    session->resetWindowSize();
    listener_ = session->addListener([this, session] {
      // The session notifies for other changes too; comparing with the last seen flag limits
      // dialog rebuilds to real size changes.
      if (mounted() && session->maximized() != maximized_)
        setState([&] { maximized_ = session->maximized(); });
    });
    const base::LifetimeToken alive = alive_.token();
    // Captures the token and not the state, because the post-frame callback may run after
    // dispose().
    auto start = [alive, session, localizations = view().inputs.localizations] {
      if (alive.alive()) (void)session->open(localizations);
    };
    if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
      // Opening after the frame keeps notifications from open() out of the first build. The frame
      // is requested explicitly so the callback does not wait for some other change to cause one.
      binding->scheduler().addPostFrameCallback([start](quillon::FrameDuration) { start(); });
      binding->scheduler().scheduleFrame();
    } else {
      start();
    }
  }
  void dispose() override {
    // Ended first, so pending closures and coroutines already see the state as gone.
    alive_.end();
    listener_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    // Created once and reused, so a resize hands the same surface to the new dialog instead of
    // loading a fresh one.
    if (!surface_) surface_ = makeSurface();
    const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(context);
    const quillon::Size screen = media ? media->size : quillon::Size{1040, 720};
    // Size and inset add up to the screen: at 1440 by 900 a maximized window is 1408 by 868 with
    // 16 on each side. The normal 960 by 640 with insets of 40 fills exactly 1040 by 720, the size
    // assumed when there is no media query.
    auto dialog = std::make_shared<quillon::Dialog>(quillon::makeView<quillon::SizedBox>(
        maximized_ ? screen.width - 32 : 960.0, maximized_ ? screen.height - 32 : 640.0, surface_));
    dialog->style.backgroundColor =
        quillon::Color(project::TovikEditorTheme::of(context).colors.backgroundPage);
    dialog->style.shape = quillon::ButtonShape::rounded(12);
    dialog->style.clipBehavior = quillon::Clip::antiAlias;
    dialog->insetPadding = quillon::EdgeInsets::all(maximized_ ? 16 : 40);
    return dialog;
  }

 private:
  void close() {
    if (alive_.token().ended() || !mounted()) return;
    quillon::Navigator::pop(context());
  }

  quillon::ViewRef makeSurface() {
    // A copy, so the closures below that capture it do not depend on this state.
    const BuildsWindowInputs inputs = view().inputs;
    const base::LifetimeToken alive = alive_.token();
    NativeBuildsHooks hooks;
    hooks.link = inputs.link;
    hooks.saveLocation = [inputs](std::string name) {
      // The session's own chooser: the desktop's save dialog.
      return inputs.session->saveLocationFor(std::move(name));
    };
    hooks.openPlans = [this, alive] {
      if (alive.ended()) return;
      // Closing comes first, while this state's context can still find the navigator that shows
      // the dialog.
      close();
      openPlans();
    };
    auto surface = std::make_shared<ChromeSurface>(
        [load = inputs.loadMarkup] {
          // Without a loader the surface gets an already completed future holding no markup.
          return load ? load("chrome/project_builds") : base::makeReadyFuture(std::optional<std::string>());
        },
        [inputs, hooks](quillon::BuildContext&) {
          return quillon::makeView<NativeProjectBuildsView>(inputs.sync, *inputs.builds, *inputs.transfers,
                                                            hooks);
        },
        "chrome/project_builds.tovik");
    surface->importLoader = inputs.loadMarkup;
    surface->onAction = [this, alive](const std::string& action) -> std::optional<bool> {
      // After dispose() the action is reported as not handled, and view() is not touched.
      if (alive.ended()) return false;
      return handleProjectBuildsAction(*view().inputs.session, view().inputs.localizations, action,
                                       callbacks());
    };
    return surface;
  }

  // Made anew for each action. The reveal callback stays unset, so the handler falls back to the
  // desktop's file manager.
  ProjectBuildsCallbacks callbacks() {
    const base::LifetimeToken alive = alive_.token();
    ProjectBuildsCallbacks given;
    given.onClose = [this, alive] {
      if (alive.alive()) close();
    };
    given.onDownload = [this, alive](const std::string& taskId) {
      if (alive.alive()) (void)download(taskId);
    };
    given.onLink = [this, alive] {
      if (alive.alive()) (void)link();
    };
    given.onPay = [this, alive] {
      if (alive.ended()) return;
      close();
      openPlans();
    };
    return given;
  }

  // Takes the id by value, because a coroutine can outlive the string its caller refers to.
  base::Future<void> download(std::string taskId) {
    const BuildsWindowInputs& inputs = view().inputs;
    std::optional<platform::ProjectBuild> found;
    for (const platform::ProjectBuild& build : inputs.builds->builds())
      if (build.taskId == taskId) {
        // Copied out of the list, which may change while the download is awaited.
        found = build;
        break;
      }
    if (!found) co_return;
    // The session marks the transfer failed, which the document shows; a dismissed save dialog
    // counts as a failure too.
    const base::LifetimeToken alive = alive_.token();
    bool saved = false;
    try {
      base::Future<bool> downloading = inputs.session->download(*found);
      saved = co_await downloading;
    } catch (const std::exception& error) {
      printDiagnosticLine(std::string("[builds] the artifact could not be saved: ") + error.what());
    }
    // Reached with false both after an exception and after an unsuccessful download; the message
    // needs a context, so it is skipped once the window is gone.
    if (!saved && alive.alive() && mounted()) showArtifactDownloadFailed(context());
  }

  // Reopens the session whatever the link dialog answered, and also when no opener was given,
  // unless the window was closed meanwhile.
  base::Future<void> link() {
    const base::LifetimeToken alive = alive_.token();
    PlatformLinkOpener opener = view().inputs.link;
    if (opener) {
      base::Future<std::optional<bool>> linked = opener(context());
      (void)co_await linked;
    }
    // The token was copied before the wait, so this check does not read a state that may already
    // be destroyed.
    if (alive.ended()) co_return;
    base::Future<void> opened = view().inputs.session->open(view().inputs.localizations);
    co_await opened;
  }

  quillon::ViewRef surface_;
  // The flag as last drawn, which the listener compares with the session's.
  bool maximized_ = false;
  quillon::ListenerHandle listener_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> ProjectBuildsWindow::createState() const {
  return std::make_unique<ProjectBuildsWindowState>();
}

}  // namespace

// Completes when the dialog is closed.
base::Future<void> showProjectBuildsDialog(quillon::BuildContext& context,
                                           const PlatformProjectBuildsSync& sync,
                                           platform::BuildsController& builds,
                                           ChromeMarkupLoader loadMarkup, ProjectBuildsSession& session,
                                           platform::Transfers& transfers, PlatformLinkOpener link) {
  const editor_ui::EditorLocalizations* opener = editor_ui::EditorLocalizations::maybeOf(context);
  // Looked up again by locale name to get a shared pointer the dialog can keep, with English when
  // the opener has no localizations. The scope below passes these texts on to the dialog's
  // content.
  Localizations texts = editor_ui::lookupEditorLocalizationsByName(opener ? opener->localeName : "en");
  BuildsWindowInputs inputs{sync, &builds, std::move(loadMarkup), &session, &transfers, std::move(link),
                            texts};
  quillon::DialogOptions options;
  // Uses the nearest navigator, the one close() pops from.
  options.useRootNavigator = false;
  base::Future<std::any> shown = quillon::showDialog(
      context,
      [inputs = std::move(inputs)](quillon::BuildContext&) -> quillon::ViewRef {
        return quillon::makeView<editor_ui::EditorLocalizationsScope>(
            inputs.localizations, quillon::makeView<ProjectBuildsWindow>(inputs));
      },
      options);
  co_await shown;
}

}  // namespace tovik::editor
