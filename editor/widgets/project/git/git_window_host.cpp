/*
 * Opens the git window as a dialog and connects its surface to the git session. The host's state
 * marks the session as shown for as long as it lives and builds one surface, which loads its
 * markup through the given loader. Actions raised in that surface go to the shared git action
 * handler together with a set of hooks for what needs this window: closing it, opening files,
 * copying and showing pictures. Those callbacks hold a weak token that expires on dispose.
 */
#include <memory>

#include "editor/builders/git_action.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/services/git/git_service.h"
#include "editor/services/git/git_session.h"
#include "editor/widgets/project/git/git_picture_viewer.h"
#include "editor/widgets/project/git/git_window.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {
namespace {

constexpr const char* kGitWindowDocument = "chrome/git/window";

class GitWindowHost : public quillon::StatefulView {
 public:
  GitWindowHost(GitService& service, GitMarkupLoader loadMarkup, GitOpenFile openFile)
      : service(service), loadMarkup(std::move(loadMarkup)), openFile(std::move(openFile)) {}
  // Held by reference and used until dispose, so the service must outlive the dialog.
  GitService& service;
  GitMarkupLoader loadMarkup;
  GitOpenFile openFile;
  std::unique_ptr<quillon::State> createState() const override;
};

class GitWindowHostState : public quillon::StateOf<GitWindowHost> {
 public:
  void initState() override {
    GitSession& session = view().service.session();
    // The size is reset before the window is marked as shown, and the refresh starts last; its
    // result is not awaited, so the window opens with what the session already holds.
    session.resetWindowSize();
    session.setWindowShown(true);
    (void)session.refreshNow();
  }
  void dispose() override {
    // The token goes first, so a callback that runs from here on finds it expired and leaves the
    // state alone.
    alive_.reset();
    view().service.session().setWindowShown(false);
  }
  quillon::ViewRef build(quillon::BuildContext&) override {
    // Built once and kept: a rebuild returns the same surface instead of a new one that would load
    // its document again.
    if (!surface_) surface_ = makeSurface();
    return surface_;
  }

 private:
  void close() {
    if (mounted()) quillon::Navigator::pop(context());
  }

  GitActionHooks hooks() {
    std::weak_ptr<bool> alive = alive_;
    GitActionHooks hooks;
    hooks.openFile = [this, alive](const std::string& path, std::optional<int> line) {
      if (alive.expired()) return;
      // The callback is copied before close, because popping the window may dispose this state and
      // its view. The file is opened after the window has gone.
      GitOpenFile open = view().openFile;
      close();
      if (open) open(path, line);
    };
    hooks.onClose = [this, alive] {
      if (!alive.expired()) close();
    };
    // Copying needs neither the state nor the context, so this hook carries no token check.
    hooks.onCopy = [](const std::string& text) { quillon::Clipboard::setData(text); };
    hooks.onShowImage = [this, alive](const std::string& key) {
      if (alive.expired() || !mounted()) return;
      showGitPicture(context(), view().service.session(), key);
    };
    hooks.onShowGallery = [this, alive](const GitGallery& gallery) {
      if (alive.expired() || !mounted()) return;
      showGitGallery(context(), view().service.session(), gallery);
    };
    return hooks;
  }

  quillon::ViewRef makeSurface() {
    const GitMarkupLoader load = view().loadMarkup;
    GitService* service = &view().service;
    auto surface = std::make_shared<ChromeSurface>(
        [load] {
          // Without a loader the future is ready at once with no document.
          return load ? load(kGitWindowDocument) : base::makeReadyFuture(std::optional<std::string>());
        },
        [service](quillon::BuildContext&) { return nativeGitWindow(*service); },
        std::string(kGitWindowDocument) + ".tovik");
    surface->importLoader = load;
    std::weak_ptr<bool> alive = alive_;
    surface->onAction = [this, alive](const std::string& action) -> std::optional<bool> {
      // An action that arrives after dispose is answered with false before the view or the session
      // is touched.
      if (alive.expired()) return false;
      return handleGitAction(view().service.session(), action, hooks());
    };
    return surface;
  }

  quillon::ViewRef surface_;
  // The only strong reference; resetting it expires the weak copies in the callbacks.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::unique_ptr<quillon::State> GitWindowHost::createState() const {
  return std::make_unique<GitWindowHostState>();
}

}  // namespace

// Both callbacks are moved into the dialog's builder, which copies them into each host it makes,
// so the builder can run more than once. The service is captured by reference.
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
