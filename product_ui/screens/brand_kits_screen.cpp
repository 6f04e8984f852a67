/*
 * Shows the brand kits document on the page colour, with a native page as its fallback; both lead
 * to the same create, navigate and remove methods. The kit list is loaded at the start and again
 * at each notification of the revision, and the build that follows hands the fallback the new
 * list. Creating, deleting and loading run as coroutines that can outlast the screen, so each is
 * given a lifetime token and tests it after a wait before it touches the state.
 */
#include "product_ui/screens/brand_kits_screen.h"

#include <exception>
#include <memory>

#include "base/async/lifetime.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/screens/brand_kits_actions.h"
#include "product_ui/screens/screen_surface.h"
#include "product_ui/shell/shell_actions.h"
#include "product_ui/widgets/brand_kit_dialogs.h"
#include "product_ui/widgets/brand_kit_texts.h"
#include "product_ui/widgets/brand_kits_page.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/views/paint_views.h"
#include "render/components/toast/tovik_toast.h"

namespace tovik::product_ui {
namespace {

// The message can only be reached by rethrowing; an exception that is not a std::exception gives
// "?". The pointer must not be null, since rethrowing a null one is undefined; both callers test
// it first.
std::string kitsFailureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "?";
}

class AiBrandKitsScreenState : public quillon::StateOf<AiBrandKitsScreen> {
 public:
  void initState() override {
    // Listening starts before loading, so a change raised during the first load starts a second
    // one, which replaces it.
    listen();
    load();
  }

  // The other inputs are read through view() when they are used; only the listener is tied to one
  // notifier and has to be moved.
  void didUpdateView(const quillon::View& old) override {
    if (static_cast<const AiBrandKitsScreen&>(old).inputs.brandKitsRevision !=
        view().inputs.brandKitsRevision)
      listen();
  }

  // Without the handle no notification starts another load; ending the lifetime makes the
  // coroutines still waiting return without touching this state.
  void dispose() override {
    listening_.reset();
    alive_.end();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    texts_ = editor_ui::editorLocalizationsOrEnglish(context);
    ScreenSurfaceSetup setup;
    setup.document = "chrome/brand_kits";
    const base::LifetimeToken alive = alive_.token();
    // The kits are copied into the closure, so the page shows the list as of this build. The
    // closure only passes `this` on to the callbacks, and they test the token before using it.
    setup.fallback = [this, alive, kits = kits_](quillon::BuildContext&) -> quillon::ViewRef {
      auto page = std::make_shared<BrandKitsPage>(kits);
      // The name dialog may close after the screen went.
      page->onCreate = [this, alive](const std::string& name) {
        if (alive.alive()) create(name);
      };
      page->onOpen = [this, alive](const std::string& id) {
        if (alive.alive()) navigate("/brand-kit/" + id);
      };
      page->onDelete = [this, alive](const BrandKitSummary& kit) {
        if (alive.alive()) remove(kit.id);
      };
      return page;
    };
    setup.onAction = [this](const std::string& action) {
      return handleBrandKitsAction(action, {[this](const std::string& path) { navigate(path); },
                                            [this](const std::string& name) { create(name); },
                                            [this](const std::string& id) { remove(id); }});
    };
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    return quillon::makeView<quillon::ColoredBox>(
        editor::studio_style::color(colors.backgroundPage),
        makeScreenChromeSurface(view().inputs.loadMarkup, std::move(setup)));
  }

 private:
  void listen() {
    // The old handle goes first, so a null revision leaves no listener behind.
    listening_.reset();
    if (quillon::Listenable* revision = view().inputs.brandKitsRevision)
      listening_ = revision->addListener([this] { load(); });
  }

  // Only the latest request is shown; a failed one shows as an empty library.
  void load() {
    if (!view().inputs.loadBrandKits) return;
    (void)apply(alive_.token(), this, ++request_, view().inputs.loadBrandKits());
  }

  static base::Future<void> apply(base::LifetimeToken alive, AiBrandKitsScreenState* self, int request,
                                  base::Future<std::vector<BrandKitSummary>> loading) {
    std::vector<BrandKitSummary> kits;
    try {
      kits = co_await loading;
    } catch (...) {
    }
    // The token is tested first because `self` may be gone. With requests 1 and 2 started,
    // request_ is 2, so the answer to 1 is dropped even if it arrives last.
    if (alive.ended() || request != self->request_) co_return;
    self->setState([self, &kits] { self->kits_ = std::move(kits); });
  }

  void navigate(const std::string& path) {
    if (view().inputs.navigate)
      view().inputs.navigate(path);
    else
      navigateProductWindow(path);
  }

  void create(const std::string& name) {
    if (view().inputs.createBrandKit)
      (void)createAndOpen(alive_.token(), this, view().inputs.createBrandKit(name));
  }

  // A new kit is made to be filled in: its editor opens.
  static base::Future<void> createAndOpen(base::LifetimeToken alive, AiBrandKitsScreenState* self,
                                          base::Future<std::string> creating) {
    std::string uid;
    std::exception_ptr failure;
    // Either outcome is held until the check below, because the toast and the route both need a
    // state that is alive and mounted.
    try {
      uid = co_await creating;
    } catch (...) {
      failure = std::current_exception();
    }
    if (alive.ended() || !self->mounted()) co_return;
    if (failure) {
      render::TovikToast::show(self->context(),
                               brandKitText("createFailed", *self->texts_) + kitsFailureText(failure));
      co_return;
    }
    if (!uid.empty()) self->navigate("/brand-kit/" + uid);
  }

  void remove(const std::string& id) { (void)confirmAndDelete(alive_.token(), this, id); }

  // A failed load empties kits_, so the id may be unknown here; the dialog then names the kit by
  // its id.
  std::string nameOf(const std::string& id) const {
    for (const BrandKitSummary& kit : kits_)
      if (kit.id == id) return kit.name;
    return id;
  }

  // `id` is taken by value: the caller's string may be a local of handleBrandKitsAction, gone
  // before the dialog is answered.
  static base::Future<void> confirmAndDelete(base::LifetimeToken alive, AiBrandKitsScreenState* self,
                                             std::string id) {
    base::Future<bool> asked = confirmBrandKitDelete(self->context(), self->texts_, self->nameOf(id));
    const bool confirmed = co_await asked;
    // The token comes before the read of `self`, as the dialog can stay open longer than the
    // screen.
    if (!confirmed || alive.ended() || !self->view().inputs.deleteBrandKit) co_return;
    // kits_ is not edited here; the list changes when the revision notifies.
    co_await report(alive, self, "deleteFailed", self->view().inputs.deleteBrandKit(id));
  }

  // The library's failure shows as a toast while the screen is shown.
  static base::Future<void> report(base::LifetimeToken alive, AiBrandKitsScreenState* self, const char* key,
                                   base::Future<void> running) {
    std::exception_ptr failure;
    try {
      co_await running;
    } catch (...) {
      failure = std::current_exception();
    }
    if (!failure || alive.ended() || !self->mounted()) co_return;
    render::TovikToast::show(self->context(), brandKitText(key, *self->texts_) + kitsFailureText(failure));
  }

  base::Lifetime alive_;
  quillon::ListenerHandle listening_;
  std::vector<BrandKitSummary> kits_;
  int request_ = 0;
  // English until the first build puts the context's texts here; toasts and the delete dialog read
  // it outside a build.
  std::shared_ptr<const editor_ui::EditorLocalizations> texts_ =
      editor_ui::lookupEditorLocalizationsByName("en");
};

}  // namespace

std::unique_ptr<quillon::State> AiBrandKitsScreen::createState() const {
  return std::make_unique<AiBrandKitsScreenState>();
}

}  // namespace tovik::product_ui
