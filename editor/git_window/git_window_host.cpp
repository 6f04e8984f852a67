/*
 * Shows the git window as a dialog and ties it to the git session. The dialog's state marks the
 * window as shown, starts a refresh and keeps one surface, which loads the markup document and has
 * the native column as its fallback. Actions from the document go to handleGitAction with hooks
 * that close the dialog, open files, copy text or show pictures. Callbacks that reach back into
 * the state carry a lifetime token that dispose ends, so a late call returns before touching it.
 */
#include <algorithm>
#include <memory>

#include "base/async/lifetime.h"
#include "editor/git_window/git_action.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/services/git/git_service.h"
#include "git/session/git_session.h"
#include "editor/git_window/git_picture_viewer.h"
#include "editor/git_window/git_window.h"
#include "editor/preview/web/web_preview_browsers.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/git_window_texts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

constexpr const char* kGitWindowDocument = "chrome/git/window";

// The dialog's size in a screen of `screen`: 980 by 640 at least 40 from every edge, or the
// screen less 16 on every side when maximized.
quillon::Size gitWindowSize(quillon::Size screen, bool maximized) {
  // The floor at zero keeps a tiny screen from giving a negative size: 1920 by 1080 becomes 1888
  // by 1048, while a width of 20 becomes 0 rather than -12.
  if (maximized) return {std::max(0.0, screen.width - 32), std::max(0.0, screen.height - 32)};
  // A screen of 1920 by 1080 reaches the caps and gives 980 by 640; one of 800 by 600 gives 720 by
  // 520.
  return {std::clamp(screen.width - 80, 0.0, 980.0), std::clamp(screen.height - 80, 0.0, 640.0)};
}

// An address the desktop opens for the window: only a web page, never a file or a program.
void openGitAddress(const std::string& address) {
  // Searching backwards from position 0 can match only at the very start, so a scheme further
  // inside the text does not count. Other addresses are dropped silently.
  if (address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0) (void)openInSystemBrowser(address);
}

// The session's state and branch, as the window says them when its document cannot be shown.
class GitStateLine : public quillon::StatefulView {
 public:
  explicit GitStateLine(GitSession& session) : session(session) {}
  // Held by reference, so the session must outlive this view.
  GitSession& session;
  std::unique_ptr<quillon::State> createState() const override;
};

class GitStateLineState : public quillon::StateOf<GitStateLine> {
 public:
  void initState() override {
    listener_ = view().session.addListener([this] {
      // The empty change only asks for a rebuild, because build reads state and branch from the
      // session each time and keeps no copy.
      if (mounted()) setState([] {});
    });
  }
  // The listener captures this state, so its registration must not outlast it.
  void dispose() override { listener_.reset(); }
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const editor_ui::GitWindowTexts& texts = editor_ui::gitWindowTexts(editor_ui::EditorLocalizations::maybeOf(context));
    const GitSession& session = view().session;
    const std::string line =
        texts.stateLine(gitSessionStateName(session.state()), session.status().branch.value_or(""));
    auto text = std::make_shared<quillon::Text>(
        line, quillon::TextStyle{.color = quillon::Color(project::TovikEditorTheme::of(context).colors.textMuted),
                                 .fontSize = 12});
    return quillon::makeView<quillon::KeyedSubtree>(
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(16, 8), text),
        quillon::makeValueKey(std::string("git-state-line")));
  }

 private:
  quillon::ListenerHandle listener_;
};

std::unique_ptr<quillon::State> GitStateLine::createState() const { return std::make_unique<GitStateLineState>(); }

// The state line takes the height it needs and the native window, being expanded, gets the rest;
// stretch gives both the full width.
quillon::ViewRef gitWindowFallback(GitService& service) {
  quillon::FlexConfig column;
  column.direction = quillon::Axis::vertical;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::Flex>(
      column, quillon::ViewList{quillon::makeView<GitStateLine>(service.session()),
                                quillon::makeView<quillon::Expanded>(nativeGitWindow(service))});
}

class GitWindowHost : public quillon::StatefulView {
 public:
  GitWindowHost(GitService& service, GitMarkupLoader loadMarkup, GitOpenFile openFile)
      : service(service), loadMarkup(std::move(loadMarkup)), openFile(std::move(openFile)) {}
  // Only the reference is kept, so the service must outlive the dialog, whereas the two callbacks
  // below are owned by the view.
  GitService& service;
  GitMarkupLoader loadMarkup;
  GitOpenFile openFile;
  std::unique_ptr<quillon::State> createState() const override;
};

class GitWindowHostState : public quillon::StateOf<GitWindowHost> {
 public:
  void initState() override {
    GitSession& session = view().service.session();
    // The reset comes before maximized() is read, so the first build uses the size it leaves. Both
    // come before the listener is added, so a notification from the reset cannot call setState
    // during initialization.
    session.resetWindowSize();
    maximized_ = session.maximized();
    session.setWindowShown(true);
    const base::LifetimeToken alive = alive_.token();
    sizeListener_ = session.addListener([this, alive] {
      // The session notifies for other changes too; comparing with the size last drawn limits
      // rebuilds of the dialog to real size changes.
      if (alive.ended() || view().service.session().maximized() == maximized_) return;
      setState([this] { maximized_ = view().service.session().maximized(); });
    });
    (void)session.refreshNow();
  }
  // The listener and the token go first, so a notification caused by setWindowShown(false) cannot
  // reach a state that is being disposed.
  void dispose() override {
    sizeListener_.reset();
    alive_.end();
    view().service.session().setWindowShown(false);
  }
  quillon::ViewRef build(quillon::BuildContext& context) override {
    // Made on the first build and then reused, so a rebuild after a resize or a finished load
    // hands back the same view object.
    if (!surface_) surface_ = makeSurface();
    // The document gets the dialog's size; the native window is a card of its own over the page.
    // One shape of views either way, so the surface is never mounted again.
    const bool sized = documentShown_;
    const quillon::Color page =
        sized ? quillon::Color(project::TovikEditorTheme::of(context).colors.backgroundPage)
              : quillon::Color(0x00000000);
    // Copied into locals because the layout builder runs its callback later; the callback then
    // needs nothing from this state.
    const bool maximized = maximized_;
    quillon::ViewRef surface = surface_;
    return std::make_shared<quillon::LayoutBuilder>(
        [surface, page, maximized, sized](quillon::BuildContext&,
                                          const quillon::BoxConstraints& screen) -> quillon::ViewRef {
          const quillon::Size full{screen.maxWidth, screen.maxHeight};
          // Without the document the box fills the screen, so centring moves nothing, and the zero
          // radius and transparent colour leave the native card's own look.
          const quillon::Size size = sized ? gitWindowSize(full, maximized) : full;
          auto clipped =
              std::make_shared<quillon::ClipRRect>(quillon::BorderRadius::circular(sized ? 12 : 0),
                                                   std::make_shared<quillon::ColoredBox>(page, surface));
          return std::make_shared<quillon::Center>(
              std::make_shared<quillon::SizedBox>(size.width, size.height, clipped));
        });
  }

 private:
  void close() {
    if (mounted()) quillon::Navigator::pop(context());
  }

  GitActionHooks hooks() {
    const base::LifetimeToken alive = alive_.token();
    GitActionHooks hooks;
    hooks.openFile = [this, alive](const std::string& path, std::optional<int> line) {
      if (alive.ended()) return;
      // Copied out before close(), since popping the route can take down this state and the view
      // that owns the callback. Nothing of this state is used after the pop.
      GitOpenFile open = view().openFile;
      close();
      if (open) open(path, line);
    };
    hooks.onClose = [this, alive] {
      if (alive.alive()) close();
    };
    hooks.onCopy = [](const std::string& text) { quillon::Clipboard::setData(text); };
    hooks.onOpenUrl = openGitAddress;
    hooks.onShowImage = [this, alive](const std::string& key) {
      // Showing a picture needs a usable context, so being mounted is checked as well as the
      // token.
      if (alive.ended() || !mounted()) return;
      showGitPicture(context(), view().service.session(), key);
    };
    hooks.onShowGallery = [this, alive](const GitGallery& gallery) {
      if (alive.ended() || !mounted()) return;
      showGitGallery(context(), view().service.session(), gallery);
    };
    return hooks;
  }

  // The loader is copied and the service taken by pointer, so loading and the fallback do not
  // depend on this state; onLoaded and onAction do, and check the token.
  quillon::ViewRef makeSurface() {
    const GitMarkupLoader load = view().loadMarkup;
    GitService* service = &view().service;
    auto surface = std::make_shared<ChromeSurface>(
        [load] {
          // An empty loader is answered with a ready future holding no markup, so it is never
          // called.
          return load ? load(kGitWindowDocument) : base::makeReadyFuture(std::optional<std::string>());
        },
        [service](quillon::BuildContext&) { return gitWindowFallback(*service); },
        std::string(kGitWindowDocument) + ".tovik");
    surface->importLoader = load;
    surface->onLoaded = [this, alive = alive_.token()] {
      // Only the first load changes anything: the flag stays true afterwards, and later loads
      // cause no rebuild here.
      if (alive.alive() && !documentShown_) setState([this] { documentShown_ = true; });
    };
    const base::LifetimeToken alive = alive_.token();
    surface->onAction = [this, alive](const std::string& action) -> std::optional<bool> {
      // Checked before view() is touched, because an action may arrive after disposal.
      if (alive.ended()) return false;
      return handleGitAction(view().service.session(), action, hooks());
    };
    return surface;
  }

  quillon::ViewRef surface_;
  bool maximized_ = false;
  bool documentShown_ = false;
  quillon::ListenerHandle sizeListener_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> GitWindowHost::createState() const {
  return std::make_unique<GitWindowHostState>();
}

}  // namespace

// Returns without waiting for the dialog to close. The builder owns both callbacks and copies them
// into the view it makes, so it can run more than once; the service is only referenced.
void showGitWindow(quillon::BuildContext& context, GitService& service, GitMarkupLoader loadMarkup,
                   GitOpenFile openFile) {
  quillon::DialogOptions options;
  // Over the studio's page rather than the whole application, so that window pictures hold it.
  options.useRootNavigator = false;
  (void)quillon::showDialog(
      context,
      [&service, loadMarkup = std::move(loadMarkup), openFile = std::move(openFile)](quillon::BuildContext&)
          -> quillon::ViewRef { return quillon::makeView<GitWindowHost>(service, loadMarkup, openFile); },
      options);
}

}  // namespace tovik::editor
