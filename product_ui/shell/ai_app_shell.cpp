#include "product_ui/shell/ai_app_shell.h"

#include "base/async/lifetime.h"
#include "editor/core/keymap/key_stroke.h"
#include "editor/core/keymap/keymap_controller.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/notifications_controller.h"
#include "product_ui/shell/product_frame.h"
#include "product_ui/shell/shell_actions.h"
#include "product_ui/widgets/image_generation_dialog.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/widgets/focus/focus.h"
#include "quillon/widgets/focus/shortcuts.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/runtime/actions/tovik_actions.h"

namespace tovik::product_ui {
namespace {

// The answer of the nearest action handler above `from`, exactly true meaning handled.
bool offerOutwards(quillon::BuildContext& from, const std::string& action) {
  const quillon::Intent intent(render::TovikActionIntent{action});
  for (quillon::Element* element = from.parent(); element; element = element->parent()) {
    auto* receiver = dynamic_cast<render::TovikIntentReceiver*>(element->stateOrNull());
    if (receiver && receiver->handlesIntentKind(intent.kind())) return receiver->invokeIntent(intent);
  }
  return false;
}

class AiAppShellState : public quillon::StateOf<AiAppShell> {
 public:
  void initState() override {
    const ProductShellServices& services = *view().services;
    auto rebuild = [this] {
      if (mounted()) setState([] {});
    };
    handles_.push_back(services.controller->addListener(rebuild));
    handles_.push_back(services.controller->keymap().addListener(rebuild));
    if (services.notifications) handles_.push_back(services.notifications->addListener(rebuild));
    if (services.systemAppearance)
      handles_.push_back(services.systemAppearance->addListener([this] {
        if (mounted()) view().services->controller->systemBrightnessChanged();
      }));
    installImagePresenter();
    if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
      keyboardHandler_ = binding->focusManager().keyboard().addHandler(
          [this](const quillon::KeyEvent& event) { return captureKeys(event); });
      const base::LifetimeToken alive = alive_.token();
      binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
        if (alive.ended() || !mounted()) return;
        view().services->controller->applyToChromeAmbient();
        // The palette's key works anywhere inside the shell once it holds the focus; the studio
        // on the whole window places its focus itself.
        if (!view().fullScreen && !focus_.hasFocus()) focus_.requestFocus();
      });
    }
  }

  void didUpdateView(const quillon::View& oldView) override {
    // Keys are never swallowed once the screen that started the capture is gone.
    if (static_cast<const AiAppShell&>(oldView).location != view().location)
      view().services->controller->keymap().cancelCapture();
  }

  void dispose() override {
    if (editor::ImageGenerationPresenter* presenter = view().services->imagePresenter.get();
        presenter && presenter->owner == this) {
      presenter->present = nullptr;
      presenter->owner = nullptr;
    }
    if (keyboardHandler_)
      if (auto* binding = quillon::WidgetsQuillonBinding::instance())
        binding->focusManager().keyboard().removeHandler(*keyboardHandler_);
    handles_.clear();
    alive_.end();
    inner_ = nullptr;
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const ProductShellServices& services = *view().services;
    AiShellController& controller = *services.controller;
    const project::TovikEditorTheme& theme =
        controller.isDarkTheme() ? project::TovikEditorTheme::dark() : project::TovikEditorTheme::light();
    auto texts = editor_ui::lookupEditorLocalizationsByName(
        shellLanguageFor(quillon::AppLifecycle::preferredLocales()));

    // The screen keeps its place in the tree whether or not the frame shows, so that going to
    // and from the full-screen studio never rebuilds the router's pages from scratch.
    const bool framed = !view().fullScreen;
    auto side = [this](const std::string& action) { return dispatch(action); };
    quillon::ViewRef sidebar = framed ? productSidebar(services, view().location, side) : nullptr;
    quillon::ViewRef topbar = framed ? productTopbar(
                                           services, [this] { openPalette(); }, side)
                                     : nullptr;
    quillon::FlexConfig stretch;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    quillon::ViewRef content = quillon::makeView<quillon::Row>(
        quillon::ViewList{
            quillon::makeView<quillon::SizedBox>(framed ? kProductSidebarWidth : 0.0, std::nullopt, sidebar),
            quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                quillon::ViewList{quillon::makeView<quillon::SizedBox>(
                                      std::nullopt, framed ? kProductTopbarHeight : 0.0, topbar),
                                  quillon::makeView<quillon::Expanded>(actionArea())},
                stretch)),
        },
        stretch);
    quillon::CallbackShortcuts::Bindings keys;
    if (std::optional<quillon::SingleActivator> palette = controller.keymap().activatorFor("palette"))
      keys.push_back({*palette, [this] { openPalette(); }});
    // The palette opens from inside the shell's theme and language.
    auto inner = quillon::makeView<quillon::Builder>([this, content](quillon::BuildContext& context) {
      inner_ = &context;
      return content;
    });
    auto focus = std::make_shared<quillon::Focus>(inner);
    focus->focusNode = &focus_;
    // The shortcuts sit above the shell's focus node, which the keys pass on their way up. The
    // interface's theme reaches every screen, the studio on the whole window too, so that its
    // panes and its documents are drawn in the same light or dark.
    return quillon::makeView<quillon::Theme>(
        theme.toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            texts, quillon::makeView<quillon::CallbackShortcuts>(keys, focus)));
  }

 private:
  // Agents' picture requests open their dialog over the shell shown last.
  void installImagePresenter() {
    editor::ImageGenerationPresenter* presenter = view().services->imagePresenter.get();
    if (!presenter || !view().services->shownImage) return;
    const base::LifetimeToken alive = alive_.token();
    presenter->owner = this;
    presenter->present = [this, alive, presenter](std::shared_ptr<editor::ImageGenerationController> controller,
                                                  editor::ImagePreviewReader previews) -> base::Future<void> {
      if (alive.ended() || !mounted()) return base::makeReadyFuture();
      return showImageGenerationDialog(inner_ ? *inner_ : context(), view().services->shownImage,
                                       std::move(controller), std::move(previews), view().services->markupLoader,
                                       presenter->hostAction);
    };
  }

  quillon::ViewRef actionArea() {
    quillon::ViewRef screen = view().child ? view().child : quillon::SizedBox::shrink();
    return quillon::makeView<render::TovikActions>(
        [this](const std::string& action) {
          if (dispatch(action)) return true;
          return mounted() && offerOutwards(context(), action);
        },
        screen);
  }

  bool dispatch(const std::string& action) {
    if (!mounted()) return false;
    const ProductShellServices& services = *view().services;
    ShellActionTargets targets{services.controller.get(), services.auth, services.notifications.get(),
                               [this] { openPalette(); }, nullptr,       services.loadBrandKit,
                               services.selectBackend};
    targets.startHomeGeneration = services.startHomeGeneration;
    targets.setModelReview = services.setModelReview;
    return handleShellAction(action, targets);
  }

  void openPalette() {
    if (!mounted()) return;
    const base::LifetimeToken alive = alive_.token();
    // The palette took the focus; the shell takes it back so that its keys work again.
    ShownContext shell = [this, alive]() -> quillon::BuildContext* {
      if (alive.ended() || !mounted()) return nullptr;
      return inner_ ? inner_ : &context();
    };
    base::detach(openProductPalette(inner_ ? *inner_ : context(), *view().services, std::move(shell)).then([this, alive] {
      if (alive.alive() && mounted() && !focus_.hasFocus()) focus_.requestFocus();
    }));
  }

  // A field that held the focus and went away with its screen leaves nobody focused; the shell
  // takes the key before it is routed, so that its shortcuts still work.
  void reclaimLostFocus() {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding || view().fullScreen) return;
    quillon::FocusManager& manager = binding->focusManager();
    quillon::FocusNode* primary = manager.primaryFocus();
    if (!primary || primary == &manager.rootScope()) focus_.requestFocus();
  }

  // While the key map captures, every key event is swallowed: Escape ends the capture and any
  // other pressed key is offered as the new stroke.
  bool captureKeys(const quillon::KeyEvent& event) {
    if (!mounted()) return false;
    reclaimLostFocus();
    editor::KeymapController& keymap = view().services->controller->keymap();
    if (keymap.capturingId().empty()) return false;
    if (event.kind != quillon::KeyEventKind::down) return true;
    if (event.logicalKey == quillon::keys::escape) {
      keymap.cancelCapture();
      return true;
    }
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return true;
    if (std::optional<editor::KeyStroke> stroke =
            editor::KeyStroke::fromEvent(event, binding->focusManager().keyboard()))
      keymap.captureStroke(*stroke);
    return true;
  }

  std::vector<quillon::ListenerHandle> handles_;
  std::optional<int> keyboardHandler_;
  quillon::BuildContext* inner_ = nullptr;
  quillon::FocusNode focus_{"AiAppShell"};
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> AiAppShell::createState() const {
  return std::make_unique<AiAppShellState>();
}

std::string shellLanguageFor(const std::vector<std::string>& preferredLocales) {
  for (const std::string& tag : preferredLocales) {
    const std::string language = tag.substr(0, tag.find_first_of("-_"));
    if (language == "en" || language == "ru") return language;
  }
  return "en";
}

base::Future<void> openProductPalette(quillon::BuildContext& context, const ProductShellServices& services,
                                      ShownContext shell) {
  const std::shared_ptr<AiShellController> controller = services.controller;
  PaletteCatalogueInputs inputs;
  inputs.knownProjects = [controller] { return controller->knownProjects(); };
  inputs.recentProjects = [controller] { return controller->recentProjects(); };
  inputs.language = editor_ui::EditorLocalizations::of(context).isRussian() ? PaletteLanguage::russian
                                                                            : PaletteLanguage::english;
  // The palette's rows run after it closed, from the shell's place, which outlives it.
  inputs.navigate = navigateProductWindow;
  inputs.openProject = services.openProject;
  inputs.openFromDisk = [open = services.openFromDisk, shell] {
    if (open) open(shell);
  };
  return showCommandPalette(context, std::move(inputs), services.markupLoader);
}

}  // namespace tovik::product_ui
