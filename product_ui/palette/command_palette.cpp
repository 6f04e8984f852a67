/*
 * Shows the command palette in a dialog and tracks which palettes are open. showCommandPalette
 * opens the dialog around a host view, whose state builds the controller from the catalogue and
 * draws it through a markup surface. Arrow keys, Escape, Enter and the surface's actions all end
 * in that controller or in one close function. Two file-wide variables, updated as host states
 * start and are disposed, answer the queries at the end.
 */
#include "product_ui/palette/command_palette.h"

#include "base/async/lifetime.h"
#include "editor/core/chrome/chrome_surface.h"
#include "product_ui/palette/command_palette_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/widgets/focus/focus.h"
#include "quillon/widgets/focus/shortcuts.h"

namespace tovik::product_ui {
namespace {

int openPalettes = 0;
// Borrowed from the host state that started last; that state clears it on dispose.
const CommandPaletteController* shownPalette = nullptr;

class CommandPaletteHost : public quillon::StatefulView {
 public:
  CommandPaletteHost(PaletteCatalogueInputs inputs, MarkupLoader markupLoader)
      : inputs(std::move(inputs)), markupLoader(std::move(markupLoader)) {}
  PaletteCatalogueInputs inputs;
  MarkupLoader markupLoader;
  std::unique_ptr<quillon::State> createState() const override;
};

class CommandPaletteHostState : public quillon::StateOf<CommandPaletteHost> {
 public:
  void initState() override {
    ++openPalettes;
    PaletteCatalogueInputs inputs = view().inputs;
    const base::LifetimeToken alive = alive_.token();
    // Replaces any close function the caller supplied, and must be set before the catalogue is
    // built from these inputs. closing_ lets one call through: a second pop, say from Escape
    // pressed twice, could take away the route beneath. The token makes copies kept by commands do
    // nothing after dispose.
    inputs.close = [this, alive] {
      if (alive.ended() || closing_) return;
      closing_ = true;
      quillon::Navigator::pop(context());
    };
    close_ = inputs.close;
    controller_ = std::make_shared<CommandPaletteController>(paletteCatalogue(inputs));
    shownPalette = controller_.get();
    // The query field would take the arrows as caret moves; they move the highlight instead.
    if (auto* binding = quillon::WidgetsQuillonBinding::instance())
      arrows_ = binding->focusManager().keyboard().addHandler([this](const quillon::KeyEvent& event) {
        // Reacts to presses and repeats, not releases. With two palettes open both handlers are
        // registered, and this test lets just the newer one move its highlight.
        if (event.kind == quillon::KeyEventKind::up || shownPalette != controller_.get()) return false;
        if (event.logicalKey == quillon::keys::arrowDown) return controller_->move(1), true;
        if (event.logicalKey == quillon::keys::arrowUp) return controller_->move(-1), true;
        return false;
      });
  }

  void dispose() override {
    --openPalettes;
    // The handler captures this state and uses its controller, so it is removed before the
    // controller is disposed.
    if (arrows_)
      if (auto* binding = quillon::WidgetsQuillonBinding::instance())
        binding->focusManager().keyboard().removeHandler(*arrows_);
    // A palette opened later may have taken the pointer over; closing the older one must then
    // leave it alone.
    if (shownPalette == controller_.get()) shownPalette = nullptr;
    alive_.end();
    controller_->dispose();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const MarkupLoader load = view().markupLoader;
    auto surface = std::make_shared<editor::ChromeSurface>(
        [load] { return load("chrome/components/command_palette"); },
        [](quillon::BuildContext&) { return quillon::SizedBox::shrink(); },
        "chrome/components/command_palette.tovik");
    surface->importLoader = load;
    // Closing belongs to the host, which owns the route; every other action goes to the
    // controller, whose answer is returned as it is.
    surface->onAction = [this](const std::string& action) -> std::optional<bool> {
      if (action == "palette:close") {
        close_();
        return true;
      }
      return controller_->handleAction(action);
    };
    // For when the focus has left the query field, which submits Enter itself.
    quillon::CallbackShortcuts::Bindings keys = {
        {{quillon::keys::escape}, [this] { close_(); }},
        {{quillon::keys::enter}, [this] { controller_->activate(); }},
    };
    return quillon::makeView<quillon::Align>(
        quillon::Alignment{0, -0.55},
        quillon::makeView<quillon::CallbackShortcuts>(
            // A scope of its own, so that the query field takes the focus when it shows.
            std::move(keys), quillon::makeView<quillon::FocusScope>(
                                 quillon::makeView<CommandPaletteScope>(controller_, surface))));
  }

 private:
  std::shared_ptr<CommandPaletteController> controller_;
  std::function<void()> close_;
  bool closing_ = false;
  std::optional<int> arrows_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> CommandPaletteHost::createState() const {
  return std::make_unique<CommandPaletteHostState>();
}

}  // namespace

base::Future<void> showCommandPalette(quillon::Element& context, PaletteCatalogueInputs inputs,
                                      MarkupLoader markupLoader) {
  quillon::DialogOptions options;
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  options.barrierColor = quillon::Color{colors.scrim};
  // The builder runs after this function may have returned, so it owns the inputs and the loader
  // and copies them into each host it makes. The final step drops the dialog's result, leaving a
  // future that just signals completion.
  return quillon::showDialog(
             context,
             [inputs = std::move(inputs), markupLoader = std::move(markupLoader)](quillon::BuildContext&) {
               return quillon::makeView<CommandPaletteHost>(inputs, markupLoader);
             },
             options)
      .then([](const std::any&) {});
}

int openCommandPalettes() { return openPalettes; }

const CommandPaletteController* shownCommandPalette() { return shownPalette; }

}  // namespace tovik::product_ui
