/*
 * Shows the home screen as a markup surface with a native page as its fallback, and carries out
 * the actions the document sends. One state object keeps the page model; account and conversation
 * changes, finished loads and the page's own edits end in refresh(), which replaces the stored
 * surface so that the native page is built again from the model. Document actions go through
 * handleHomeAction and the page's buttons through the callbacks of actions(), and both submit
 * prompts with submitHomePrompt. An optional composer is laid out below.
 */
#include "product_ui/screens/home_screen.h"

#include <ctime>

#include "base/async/lifetime.h"
#include "product_ui/screens/screen_surface.h"
#include "product_ui/shell/home_conversation_controller.h"
#include "product_ui/widgets/home_page.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {
// Named: the unity build joins this file's helpers with other screens'.
namespace home_screen_parts {

// An empty remainder is still a match: "open-project:/a" gives "/a" and "open-project:" gives "",
// while another prefix gives none.
std::optional<std::string> argument(const std::string& action, std::string_view prefix) {
  if (!action.starts_with(prefix)) return std::nullopt;
  return action.substr(prefix.size());
}

// For "  hi " the first kept index is 2 and the last 3, so 3 - 2 + 1 = 2 characters remain. Blank
// text returns early, since substr would throw on npos as its start.
std::string trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\n\r\f\v") - start + 1);
}

// From 0 to 23. localtime_r fills the caller's own struct, where localtime would use a shared one.
int localHour() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts.tm_hour;
}

class HomeScreen : public quillon::StatefulView {
 public:
  explicit HomeScreen(HomeScreenInputs inputs) : inputs(std::move(inputs)) {}
  HomeScreenInputs inputs;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "HomeScreen"; }
};

class HomeScreenState : public quillon::StateOf<HomeScreen> {
 public:
  void initState() override {
    model_.prompt = std::make_shared<quillon::TextEditingController>();
    model_.link = std::make_shared<quillon::TextEditingController>();
    if (const auto& conversation = inputs().conversation) {
      conversation->setHomeVisible(true);
      conversationChanges_ = conversation->addListener([this] { refresh(); });
    }
    if (inputs().accountChanges)
      accountChanges_ = inputs().accountChanges->addListener([this] { refresh(); });
    // The two loads run side by side and each refreshes by itself, so the screen shows at once and
    // fills in as answers arrive.
    if (inputs().loadProjectCatalog) (void)loadCloudStates(inputs().loadProjectCatalog(), alive_.token());
    if (inputs().loadBrandKits) (void)loadKits(inputs().loadBrandKits(), alive_.token());
    // Kept in a field because build() returns the same view until refresh() replaces it.
    surface_ = makeSurface();
  }
  // The order matters: the lifetime ends and the listeners go before setHomeVisible(false), so a
  // notification raised by that call cannot refresh a state that is being disposed.
  void dispose() override {
    alive_.end();
    conversationChanges_.reset();
    accountChanges_.reset();
    if (const auto& conversation = inputs().conversation) conversation->setHomeVisible(false);
    model_.prompt.reset();
    model_.link.reset();
  }
  quillon::ViewRef build(quillon::BuildContext&) override { return surface_; }

 private:
  const HomeScreenInputs& inputs() const { return view().inputs; }

  quillon::ViewRef makeSurface() {
    ScreenSurfaceSetup setup;
    setup.document = "chrome/home";
    // Should the surface ask for its fallback after the state is gone, the token makes this a null
    // view instead of a read of the model.
    setup.fallback = [this, alive = alive_.token()](quillon::BuildContext& context) -> quillon::ViewRef {
      return alive.alive() ? nativeView(context) : nullptr;
    };
    // The handler holds its own copy of the inputs, so most actions need nothing from this state;
    // the steps that use the state or its context test the token first.
    setup.onAction = [this, alive = alive_.token(), inputs = inputs()](const std::string& action) {
      // Taken here and not in handleHomeAction because the callback needs this element's context.
      // It counts as handled even when nothing could be opened.
      if (action == "home-agent-setup") {
        if (inputs.openAgentSetup && alive.alive() && mounted()) inputs.openAgentSetup(context());
        return true;
      }
      return handleHomeAction(action, inputs, [this, alive] {
        if (alive.alive() && mounted()) refresh();
      });
    };
    return screenSurface(inputs().loadMarkup, std::move(setup));
  }

  // The native view lives inside the surface: a new surface view builds it again.
  void refresh() {
    setState([this] { surface_ = makeSurface(); });
  }

  // The future and the token are parameters by value, so they live in the coroutine's frame and
  // can be read after the state is gone.
  base::Future<void> loadCloudStates(base::Future<std::vector<platform::ProjectListItem>> loading,
                                     base::LifetimeToken alive) {
    std::vector<platform::ProjectListItem> items;
    try {
      items = co_await loading;
    } catch (...) {
      // A failed load leaves the model as it was and rebuilds nothing.
      co_return;
    }
    // mounted() reads the state, so the token has to be tested before it.
    if (alive.ended() || !mounted()) co_return;
    // Items without a path are left out; of two with the same path, the later one stays.
    for (const platform::ProjectListItem& item : items)
      if (item.path) model_.cloudStates[*item.path] = item;
    refresh();
  }

  base::Future<void> loadKits(base::Future<std::vector<BrandKitSummary>> loading, base::LifetimeToken alive) {
    std::vector<BrandKitSummary> kits;
    try {
      kits = co_await loading;
    } catch (...) {
      co_return;
    }
    if (alive.ended() || !mounted()) co_return;
    model_.brandKits = std::move(kits);
    refresh();
  }

  // Account, hour and recents are read anew for each native page, so a plain refresh() after a
  // removal is enough to bring the list up to date.
  quillon::ViewRef nativeView(quillon::BuildContext& context) {
    const HomeScreenInputs& in = inputs();
    model_.account = in.account ? in.account() : platform::AccountState{};
    model_.hour = in.hour ? in.hour() : localHour();
    model_.recents = in.recentProjects ? in.recentProjects() : std::vector<editor::RecentProjectInfo>{};
    return homePage(context, model_, actions());
  }

  // The edit comes before the refresh, so the page built next sees it.
  void change(const std::function<void()>& edit) {
    edit();
    refresh();
  }

  // The callbacks read view().inputs when they are called, so they follow a replaced view without
  // being made again.
  HomePageActions actions() {
    HomePageActions a;
    a.submit = [this](const std::string& prompt) { submitHomePrompt(prompt, view().inputs); };
    a.signIn = [this] {
      if (view().inputs.signIn) view().inputs.signIn();
    };
    a.toggleAttach = [this] { change([this] { model_.attachOpen = !model_.attachOpen; }); };
    a.closeAttach = [this] { change([this] { model_.attachOpen = false; }); };
    a.toggleVariants = [this] { change([this] { model_.showVariants = !model_.showVariants; }); };
    a.seeAllProjects = [this] {
      if (view().inputs.navigate) view().inputs.navigate("/projects");
    };
    a.setKind = [this](HomeKind kind) { change([this, kind] { model_.kind = kind; }); };
    a.chooseKit = [this](const std::string& id) {
      change([this, id] {
        // Cleared first, so an empty or unknown id leaves no kit chosen. With kits "a" and "b",
        // "b" selects the second and "" selects none.
        model_.selectedKit.reset();
        for (const BrandKitSummary& kit : model_.brandKits)
          if (!id.empty() && kit.id == id) {
            model_.selectedKit = kit;
            break;
          }
      });
    };
    a.open = [this](const std::string& path) {
      if (view().inputs.openProject) view().inputs.openProject(path);
    };
    a.remove = [this](const std::string& path) {
      if (view().inputs.removeProject) view().inputs.removeProject(path);
      refresh();
    };
    return a;
  }

  base::Lifetime alive_;
  HomePageModel model_;
  quillon::ViewRef surface_;
  quillon::ListenerHandle conversationChanges_, accountChanges_;
};

std::unique_ptr<quillon::State> HomeScreen::createState() const {
  return std::make_unique<HomeScreenState>();
}

}  // namespace home_screen_parts

void submitHomePrompt(const std::string& prompt, const HomeScreenInputs& inputs) {
  // The launch is tried before refusal() is read, so a refusal it leaves is seen. A missing
  // callback counts as a launch without an id.
  const std::optional<std::string> id =
      inputs.startHomeGeneration ? inputs.startHomeGeneration(prompt) : std::nullopt;
  // With id "s1" the conversation opens as "s1"; with no id and no refusal it opens as "home";
  // with no id and a refusal it is not opened.
  if (!inputs.conversation || (!id && inputs.conversation->refusal())) return;
  inputs.conversation->open(id.value_or("home"), prompt);
}

// The tests can stand in this order because each prefix ends in its colon: "home-session-remove:5"
// does not begin with "home-session:". A known action returns true even when its callback is
// missing, and false means that no test matched.
bool handleHomeAction(const std::string& action, const HomeScreenInputs& inputs,
                      const std::function<void()>& rebuild) {
  using home_screen_parts::argument;
  if (auto text = argument(action, "submit-prompt:")) {
    const std::string prompt = home_screen_parts::trimmed(*text);
    if (!prompt.empty()) submitHomePrompt(prompt, inputs);
    return true;
  }
  if (auto text = argument(action, "home-prompt:")) {
    // Passed on untrimmed, and also when empty, so the held prompt follows the box exactly, even
    // when it is cleared.
    if (inputs.conversation) inputs.conversation->holdTypedPrompt(*text);
    return true;
  }
  if (auto path = argument(action, "open-project:")) {
    if (inputs.openProject) inputs.openProject(*path);
    return true;
  }
  if (auto id = argument(action, "agent-backend:")) {
    if (inputs.selectAgentBackend) inputs.selectAgentBackend(*id);
    return true;
  }
  if (auto path = argument(action, "remove-project:")) {
    if (inputs.removeProject) inputs.removeProject(*path);
    if (rebuild) rebuild();
    return true;
  }
  if (auto id = argument(action, "home-session:")) {
    const std::optional<std::string> text =
        inputs.resumeHomeSession ? inputs.resumeHomeSession(*id) : std::nullopt;
    // Without a text from the host the conversation stays as it is, though the action still counts
    // as handled.
    if (text && inputs.conversation) inputs.conversation->open(*id, *text);
    return true;
  }
  if (auto id = argument(action, "home-session-remove:")) {
    // Closed before the host removes the session, and only if it is the one open: with "s1" open,
    // removing "s2" leaves it alone.
    if (inputs.conversation && inputs.conversation->id() == *id) inputs.conversation->close();
    if (inputs.removeHomeSession) inputs.removeHomeSession(*id);
    // Comes last, so the rebuilt page reads its lists after the removal.
    if (rebuild) rebuild();
    return true;
  }
  if (action == "home-session-new") {
    if (inputs.conversation) inputs.conversation->close();
    return true;
  }
  if (action == "storage-access-pick") {
    if (inputs.chooseProjectsFolder) inputs.chooseProjectsFolder();
    return true;
  }
  return false;
}

quillon::ViewRef homeScreen(const HomeScreenInputs& inputs) {
  quillon::ViewRef screen = quillon::makeView<home_screen_parts::HomeScreen>(inputs);
  quillon::ViewRef composer = inputs.composer ? inputs.composer() : nullptr;
  // The composer sits beside the screen's view and not inside it, so the screen's refresh() does
  // not replace it. Expanded gives the screen the height the composer leaves, and stretch gives
  // both the full width.
  if (!composer) return screen;
  quillon::FlexConfig config;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::Column>(
      quillon::ViewList{
          quillon::makeView<quillon::Expanded>(screen),
          quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(40, 0, 40, 24), composer)},
      config);
}

}  // namespace tovik::product_ui
