#include "editor/plugin/open_link_confirmation.h"

#include <any>
#include <chrono>
#include <memory>
#include <vector>

#include "base/loop/event_loop.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/material/dialog.h"
#include "quillon/material/text_button.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/views/binding.h"
#include "quillon/views/element.h"
#include "quillon/views/text_views.h"
#include "render/scaling/app_capture.h"

namespace tovik::editor {
namespace {

// The deepest element on the first branch of the window's tree: it sits under the studio's
// navigator, so a dialog opened from it covers the studio. The window is found by what it
// shows (the app's capture boundary): its view id is its native window's, not a fixed one.
const quillon::Element* openLinkDialogAnchor() {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return nullptr;
  const quillon::Element* element =
      binding->buildOwner().elementForGlobalKey(render::appCaptureBoundaryKey());
  while (element && element->parent()) element = element->parent();
  while (element) {
    const quillon::Element* child = nullptr;
    element->visitChildren([&child](quillon::Element& each) {
      if (!child) child = &each;
    });
    if (!child) break;
    element = child;
  }
  return element;
}

constexpr std::chrono::milliseconds kOpenLinkAnchorPoll{50};
constexpr std::chrono::seconds kOpenLinkAnchorWait{60};

base::Future<void> openLinkDelay(base::Duration delay) {
  auto promise = std::make_shared<base::Promise<void>>();
  base::Future<void> done = promise->future();
  base::EventLoop::current().startTimer(delay, [promise] { promise->setValue(); });
  return done;
}

std::string openLinkStudioLocale() {
  const std::vector<std::string> locales = quillon::AppLifecycle::preferredLocales();
  return locales.empty() ? std::string("en") : locales.front();
}

}  // namespace

OpenLinkConfirmationTexts openLinkConfirmationTexts(const std::string& locale, const std::string& folder) {
  const auto texts = editor_ui::lookupEditorLocalizationsByName(locale.rfind("ru", 0) == 0 ? "ru" : "en");
  return {texts->openLinkTitle(), texts->openLinkDetail(folder), texts->openLinkOpen(), texts->cancel()};
}

base::Future<bool> confirmOpenLink(std::string folder) {
  if (!quillon::WidgetsQuillonBinding::instance()) co_return false;
  // A link on the command line comes with the window's first frame, before the studio's pages
  // are up: the question waits for them.
  for (base::Duration waited{}; !openLinkDialogAnchor(); waited += kOpenLinkAnchorPoll) {
    if (waited >= kOpenLinkAnchorWait) co_return false;
    base::Future<void> slept = openLinkDelay(kOpenLinkAnchorPoll);
    co_await slept;
  }
  const OpenLinkConfirmationTexts texts = openLinkConfirmationTexts(openLinkStudioLocale(), folder);
  quillon::DialogOptions options;
  options.barrierDismissible = quillon::BarrierDismissible::no;
  base::Future<std::any> shown = quillon::showDialog(
      *openLinkDialogAnchor(),
      [texts](quillon::BuildContext& context) -> quillon::ViewRef {
        auto dialog = std::make_shared<quillon::AlertDialog>();
        dialog->title = quillon::makeView<quillon::Text>(texts.title);
        dialog->content = quillon::makeView<quillon::Text>(texts.message);
        const quillon::Element* dialogContext = &context;
        auto cancel = std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(texts.cancel));
        cancel->onPressed = [dialogContext] { quillon::Navigator::pop(*dialogContext, false); };
        auto open = std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(texts.open));
        open->onPressed = [dialogContext] { quillon::Navigator::pop(*dialogContext, true); };
        dialog->actions = {cancel, open};
        return dialog;
      },
      options);
  const std::any result = co_await shown;
  const bool* chosen = std::any_cast<bool>(&result);
  const bool open = chosen != nullptr && *chosen;
  co_return open;
}

}  // namespace tovik::editor
