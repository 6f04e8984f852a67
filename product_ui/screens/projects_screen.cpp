/*
 * Shows the projects as a markup document with a native page as its fallback, or as the native
 * page alone when there is no markup loader. One state object keeps the page model; its projects
 * come from an asynchronous catalogue when a loader for one is given, and otherwise from the
 * recent projects. The page's edits end in refresh(), while load numbers and a lifetime token keep
 * late answers out of the model. Document actions go through handleProjectsAction and the page's
 * buttons through actions().
 */
#include "product_ui/screens/projects_screen.h"

#include "base/async/lifetime.h"
#include "platform/client/account_model/workspace_controller.h"
#include "product_ui/screens/screen_surface.h"
#include "product_ui/widgets/projects_page.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {
// Named: the unity build joins this file's helpers with other screens'.
namespace projects_screen_parts {

using platform::ProjectListItem;

// The action carries only an id, so the catalogue is loaded again to find the whole item; an
// unknown id or a failed load downloads nothing. Inputs and id are taken by value because the
// coroutine runs on after the handler has returned. Both callbacks are called untested, so the
// caller has to check them.
base::Future<void> downloadById(ProjectsScreenInputs inputs, std::string id) {
  std::vector<ProjectListItem> items;
  try {
    // The call is inside the try as well, so a loader that throws before giving a future ends like
    // a failed load.
    base::Future<std::vector<ProjectListItem>> loading = inputs.loadProjectCatalog();
    items = co_await loading;
  } catch (...) {
    co_return;
  }
  for (const ProjectListItem& item : items)
    if (item.id == id) {
      inputs.downloadProject(item);
      co_return;
    }
}

class ProjectsScreen : public quillon::StatefulView {
 public:
  explicit ProjectsScreen(ProjectsScreenInputs inputs) : inputs(std::move(inputs)) {}
  ProjectsScreenInputs inputs;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "ProjectsScreen"; }
};

class ProjectsScreenState : public quillon::StateOf<ProjectsScreen> {
 public:
  void initState() override {
    // Decided once, from the inputs at the start; it chooses between the catalogue and the recents
    // in nativePage().
    model_.catalogueMode = bool(inputs().loadProjectCatalog);
    model_.search = std::make_shared<quillon::TextEditingController>();
    model_.newName = std::make_shared<quillon::TextEditingController>();
    searching_ = model_.search->addListener([this] {
      // Skips notifications that leave the text unchanged. It also breaks a circle: nativePage()
      // writes the query into the controller, the two are then equal, and no refresh starts in the
      // middle of a build.
      if (model_.query == model_.search->text()) return;
      model_.query = model_.search->text();
      refresh();
    });
    // The document binds its own catalogue; the native page alone loads one at once.
    if (inputs().loadProjectCatalog && !inputs().loadMarkup) loadCatalogue();
    if (inputs().workspaces)
      workspaceChanges_ = inputs().workspaces->addListener([this] {
        // loadCatalogue() empties the list but does not refresh, so the call after it is what
        // shows the loading state.
        loadCatalogue();
        refresh();
      });
    // A null surface_ marks the native page alone; build() and refresh() both go by it.
    surface_ = inputs().loadMarkup ? makeSurface() : nullptr;
  }
  // The token ends first, so a load that answers later stops; the listeners go next, so neither
  // can refresh a disposed state.
  void dispose() override {
    alive_.end();
    workspaceChanges_.reset();
    searching_.reset();
    model_.newName.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    return surface_ ? surface_ : nativePage(context);
  }

 private:
  const ProjectsScreenInputs& inputs() const { return view().inputs; }

  // Gives a function and not a pointer, since the work it is passed to may outlast the screen.
  // Each call looks again and returns null once the state is disposed or unmounted, so the
  // receiver has to test the result.
  ShownContext shownContext() {
    return [this, alive = alive_.token()]() -> quillon::Element* {
      return alive.alive() && mounted() ? &context() : nullptr;
    };
  }

  quillon::ViewRef makeSurface() {
    ScreenSurfaceSetup setup;
    setup.document = "chrome/projects";
    // The surface asks for its fallback when it shows it; the page is then this state's.
    setup.fallback = [this, alive = alive_.token()](quillon::BuildContext& context) -> quillon::ViewRef {
      return alive.alive() ? nativePage(context) : nullptr;
    };
    // The inputs are copied into the handler; only opening from disk needs the live state, and it
    // tests the token first.
    setup.onAction = [this, alive = alive_.token(), inputs = inputs()](const std::string& action) {
      return handleProjectsAction(action, inputs, [this, alive] {
        if (alive.alive() && mounted() && view().inputs.openFromDisk)
          view().inputs.openFromDisk(shownContext());
      });
    };
    return screenSurface(inputs().loadMarkup, std::move(setup));
  }

  void loadCatalogue() {
    if (!inputs().loadProjectCatalog) return;
    // The model is reset before the loader is called, so an answer that is there at once is not
    // wiped by the reset.
    const int generation = ++loads_;
    model_.loading = true;
    model_.catalogue.clear();
    kept_ = false;
    (void)awaitCatalogue(inputs().loadProjectCatalog(), generation, alive_.token());
  }

  base::Future<void> awaitCatalogue(base::Future<std::vector<ProjectListItem>> loading, int generation,
                                    base::LifetimeToken alive) {
    std::vector<ProjectListItem> items;
    try {
      items = co_await loading;
    } catch (...) {
      // A failed load lists nothing.
    }
    // With loads 1 and 2 started, loads_ is 2: the answer to 1 is dropped, and `loading` stays
    // true until 2 answers.
    if (alive.ended() || !mounted() || generation != loads_) co_return;
    model_.catalogue = std::move(items);
    model_.loading = false;
    kept_ = true;
    refresh();
  }

  // The native page lives inside the surface when there is one: a new surface view builds it again.
  void refresh() {
    setState([this] {
      // Without a surface there is nothing to replace, but setState still makes build() run
      // nativePage() again.
      if (surface_) surface_ = makeSurface();
    });
  }

  void change(const std::function<void()>& edit) {
    edit();
    refresh();
  }

  quillon::ViewRef nativePage(quillon::BuildContext& context) {
    const ProjectsScreenInputs& in = inputs();
    if (!model_.catalogueMode)
      model_.recents = in.recentProjects ? in.recentProjects() : std::vector<editor::RecentProjectInfo>{};
    // Counts the whole list, whatever the query or the chosen kind. Five loaded projects give 5;
    // during a load kept_ is false and the count is 0.
    model_.count = model_.catalogueMode ? (kept_ ? static_cast<int>(model_.catalogue.size()) : 0)
                                        : static_cast<int>(model_.recents.size());
    const std::optional<platform::Workspace> current =
        in.workspaces ? in.workspaces->current() : std::nullopt;
    model_.workspaceName = current ? current->name : "";
    if (model_.search->text() != model_.query) model_.search->setText(model_.query);
    return projectsPage(context, model_, actions());
  }

  ProjectsPageActions actions() {
    ProjectsPageActions a;
    a.openFromDisk = [this] {
      if (view().inputs.openFromDisk) view().inputs.openFromDisk(shownContext());
    };
    a.openDialog = [this] {
      change([this] {
        // Each opening starts afresh, so a name or kind left from a cancelled dialog does not
        // return.
        model_.newName->setText("");
        model_.dialogKind = ProjectVertical::ui;
        model_.dialogOpen = true;
      });
    };
    a.closeDialog = [this] { change([this] { model_.dialogOpen = false; }); };
    a.setKind = [this](std::optional<ProjectVertical> kind) { change([this, kind] { model_.kind = kind; }); };
    a.setDialogKind = [this](ProjectVertical kind) { change([this, kind] { model_.dialogKind = kind; }); };
    a.setSort = [this](ProjectSortOrder order) { change([this, order] { model_.sort = order; }); };
    a.setMode = [this](ProjectViewMode mode) { change([this, mode] { model_.mode = mode; }); };
    a.open = [this](const std::string& path) {
      if (view().inputs.openProject) view().inputs.openProject(path);
    };
    a.remove = [this](const std::string& path) {
      if (view().inputs.removeProject) view().inputs.removeProject(path);
      refresh();
    };
    a.download = [this](const ProjectListItem& item) {
      if (view().inputs.downloadProject) view().inputs.downloadProject(item);
      // The download runs on; the catalogue is read again at once.
      loadCatalogue();
      refresh();
    };
    return a;
  }

  base::Lifetime alive_;
  ProjectsPageModel model_;
  // True once the newest load has answered, also when it failed and left an empty list.
  bool kept_ = false;
  // The number of the newest load; awaitCatalogue() compares its own with it.
  int loads_ = 0;
  quillon::ViewRef surface_;
  quillon::ListenerHandle workspaceChanges_, searching_;
};

std::unique_ptr<quillon::State> ProjectsScreen::createState() const {
  return std::make_unique<ProjectsScreenState>();
}

std::optional<std::string> argument(const std::string& action, std::string_view prefix) {
  if (!action.starts_with(prefix)) return std::nullopt;
  return action.substr(prefix.size());
}

}  // namespace projects_screen_parts

using projects_screen_parts::argument;

// A known action returns true even when its callback is missing; false means that no test matched.
bool handleProjectsAction(const std::string& action, const ProjectsScreenInputs& inputs,
                          const std::function<void()>& openFromDisk) {
  // Has a callback of its own because it needs the screen's live context, which the inputs do not
  // hold.
  if (action == "open-from-disk") {
    if (openFromDisk) openFromDisk();
    return true;
  }
  if (auto path = argument(action, "open-project:")) {
    if (inputs.openProject) inputs.openProject(*path);
    return true;
  }
  if (auto path = argument(action, "remove-project:")) {
    if (inputs.removeProject) inputs.removeProject(*path);
    return true;
  }
  if (auto id = argument(action, "download-project:")) {
    // Tested here because downloadById() calls both unchecked. Its future is dropped, so true says
    // that the action was recognised and not that a download has begun.
    if (inputs.loadProjectCatalog && inputs.downloadProject)
      (void)projects_screen_parts::downloadById(inputs, *id);
    return true;
  }
  return false;
}

quillon::ViewRef projectsScreen(const ProjectsScreenInputs& inputs) {
  return quillon::makeView<projects_screen_parts::ProjectsScreen>(inputs);
}

}  // namespace tovik::product_ui
