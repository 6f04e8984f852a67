/*
 * Runs the modal dialog for one picture request and routes its actions. Showing it records the
 * controller in the shared `shown` and waits for the route to close. The dialog's state builds a
 * surface from the loaded document, with the native panel as fallback, and both reach the same
 * guarded close. Actions from the document go to the controller first and to the host only if
 * declined. Because that dispatch can outlast the dialog, it carries a lifetime token and checks
 * it before touching the element.
 */
#include "product_ui/widgets/image_generation_dialog.h"

#include <any>
#include <cstdio>

#include "base/async/lifetime.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;
using Controller = editor::ImageGenerationController;

// A whole number keeps its ".0".
std::string imageDecimalPrice(double price) {
  char text[64];
  // Ten significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
  std::snprintf(text, sizeof text, "%.10g", price);
  std::string shown = text;
  // 2 becomes "2.0" and 0.04 stays as it is; a text with an exponent, such as "1e+20", is left
  // alone because a suffix would garble it.
  if (shown.find_first_of(".e") == std::string::npos) shown += ".0";
  return shown;
}

// The view first; what it declines goes to the host while the dialog still stands, with the
// dialog's place as long as it stands.
base::Future<void> dispatchImageAction(quillon::Element* context, base::LifetimeToken mounted,
                                       std::shared_ptr<Controller> view, std::string action,
                                       editor::ImageGenerationHostAction hostAction) {
  bool handled = false;
  try {
    // The parameters are taken by value, so the controller and the action text live in the
    // coroutine's frame for as long as it waits, even if the dialog is gone by then.
    base::Future<bool> asked = view->handleAction(action);
    handled = co_await asked;
  } catch (...) {
    // A failed generation leaves the controller idle; the dialog shows its state.
    co_return;
  }
  // The token is tested before the element is dereferenced, since the wait may have outlasted the
  // dialog. The order of these tests must stay.
  if (handled || !hostAction || mounted.ended() || !context->mounted()) co_return;
  // The element is looked at only while the dialog's state lives, which its element outlives.
  editor::ImageGenerationPlace place = [context, mounted]() -> quillon::Element* {
    // Evaluated anew at each call and null once the dialog is gone, so a host that waits should
    // ask again afterwards instead of keeping the pointer.
    return mounted.alive() && context->mounted() ? context : nullptr;
  };
  // Nobody awaits the dispatch, so a host failure ends here and its answer is discarded.
  try {
    base::Future<bool> hosted = hostAction(std::move(place), action);
    (void)co_await hosted;
  } catch (...) {
  }
}

}  // namespace

quillon::ViewRef imageGenerationFallback(quillon::BuildContext& context,
                                         const std::shared_ptr<Controller>& view,
                                         std::function<void()> close) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  quillon::TextStyle promptStyle;
  promptStyle.fontSize = 13;
  promptStyle.color = style::color(colors.textPrimary);
  auto prompt = std::make_shared<quillon::Text>(view->prompt(), promptStyle);
  // A long prompt is cut to four lines with an ellipsis, which keeps the price and the button in
  // reach.
  prompt->maxLines = 4;
  prompt->overflow = quillon::TextOverflow::ellipsis;
  auto cancel = std::make_shared<editor_ui::TovikButton>(
      editor_ui::editorLocalizationsOrEnglish(context)->cancel(),
      [view, close] {
        (void)view->handleAction("imagegen:cancel");
        // Runs without waiting for the controller's answer to the cancel.
        close();
      },
      editor_ui::TovikButtonVariant::ghost, quillon::makeValueKey(std::string("imagegen.native.cancel")));
  quillon::FlexConfig column;
  // The panel is only as tall as its content, while the stretched children take the full width;
  // the Align at x = 1 then puts the button at the right edge.
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  auto panel = style::box(
      quillon::makeView<quillon::Column>(
          quillon::ViewList{prompt, quillon::makeView<quillon::SizedBox>(std::nullopt, 12.0, nullptr),
                            style::label(imageDecimalPrice(view->price()), 13, colors.textSecondary),
                            quillon::makeView<quillon::SizedBox>(std::nullopt, 12.0, nullptr),
                            quillon::makeView<quillon::Align>(quillon::Alignment{1, 0}, cancel)},
          column),
      {.fill = colors.backgroundSurface});
  panel->padding = quillon::EdgeInsets::all(20);
  panel->width = 420;
  return panel;
}

namespace {

// Carries the controller and the two callbacks to the state, which reads them from its view at
// each build.
class ImageGenerationDialog : public quillon::StatefulView {
 public:
  ImageGenerationDialog(std::shared_ptr<Controller> view, MarkupLoader markupLoader,
                        editor::ImageGenerationHostAction hostAction)
      : view(std::move(view)), markupLoader(std::move(markupLoader)), hostAction(std::move(hostAction)) {}
  std::shared_ptr<Controller> view;
  MarkupLoader markupLoader;
  editor::ImageGenerationHostAction hostAction;
  std::unique_ptr<quillon::State> createState() const override;
};

class ImageGenerationDialogState : public quillon::StateOf<ImageGenerationDialog> {
 public:
  // Ends the tokens handed out in build, so closures and dispatches that are still around stop
  // using this state.
  void dispose() override { alive_.end(); }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const MarkupLoader load = view().markupLoader;
    const std::shared_ptr<Controller> controller = view().view;
    const base::LifetimeToken alive = alive_.token();
    auto close = [this, alive] {
      // The token comes first because closing_ lives in the state, which may be gone. closing_
      // lets only the first call pop: a second one, from a repeated click, could take away the
      // route beneath.
      if (alive.ended() || closing_) return;
      closing_ = true;
      quillon::Navigator::pop(context());
    };
    // The closures own the loader and the controller, so the surface can load or fall back later
    // without reaching through this state for them.
    auto surface =
        std::make_shared<editor::ChromeSurface>([load] { return load("chrome/image_generation"); },
                                                [controller, close](quillon::BuildContext& at) {
                                                  return imageGenerationFallback(at, controller, close);
                                                },
                                                "chrome/image_generation.tovik");
    surface->importLoader = load;
    surface->onAction = [this, controller, close, alive](const std::string& action) -> std::optional<bool> {
      // Both final actions ask the dialog to close before they are dispatched, so closing does not
      // wait for the controller.
      if (action == "imagegen:cancel" || action == "imagegen:accept") close();
      // The dialog's place outlives the dispatch only while it stands; the dispatch checks.
      (void)dispatchImageAction(&context(), alive, controller, action, view().hostAction);
      // Reported as handled at once, because whether the controller takes the action is known only
      // after the dispatch has waited.
      return true;
    };
    return quillon::makeView<quillon::Center>(surface);
  }

 private:
  bool closing_ = false;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> ImageGenerationDialog::createState() const {
  return std::make_unique<ImageGenerationDialogState>();
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ShownImageGeneration::preview(const std::string& key) const {
  // An empty reader, as left once the dialog is cleared, gives none instead of a throwing call.
  return previews ? previews(key) : std::nullopt;
}

base::Future<void> showImageGenerationDialog(quillon::Element& context, std::shared_ptr<ShownImageGeneration> shown,
                                             std::shared_ptr<Controller> view, editor::ImagePreviewReader previews,
                                             MarkupLoader markupLoader, editor::ImageGenerationHostAction hostAction) {
  *shown = {view, std::move(previews)};
  quillon::DialogOptions options;
  // A click outside must not dismiss the dialog, as that would bypass the actions through which
  // the controller learns the outcome.
  options.barrierDismissible = quillon::BarrierDismissible::no;
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  options.barrierColor = quillon::Color{colors.scrim};
  std::exception_ptr failure;
  try {
    base::Future<std::any> closed = quillon::showDialog(
        context,
        [view, markupLoader = std::move(markupLoader), hostAction = std::move(hostAction)](quillon::BuildContext&) {
          return quillon::makeView<ImageGenerationDialog>(view, markupLoader, hostAction);
        },
        options);
    (void)co_await closed;
  } catch (...) {
    // Held back so that `shown` is cleared after a failure as well as after a normal close, and
    // only then passed on to the awaiting caller.
    failure = std::current_exception();
  }
  // Cleared only while it still names this controller, so a record written since by another dialog
  // survives.
  if (shown->view == view) *shown = {};
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tovik::product_ui
