#include "editor/plugin/open_link_confirmation.h"

#include <any>
#include <memory>
#include <vector>

#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/material/dialog.h"
#include "quillon/material/text_button.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/views/binding.h"
#include "quillon/views/element.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

// The deepest element on the first branch of the window's tree: it sits under the studio's
// navigator, so a dialog opened from it covers the studio.
const quillon::Element* openLinkDialogAnchor() {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return nullptr;
  const quillon::Element* element = binding->rootElement(0);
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

std::string openLinkStudioLocale() {
  const std::vector<std::string> locales = quillon::AppLifecycle::preferredLocales();
  return locales.empty() ? std::string("en") : locales.front();
}

}  // namespace

OpenLinkConfirmationTexts openLinkConfirmationTexts(const std::string& locale, const std::string& folder) {
  const auto texts = editor_ui::lookupEditorLocalizationsByName(locale.rfind("ru", 0) == 0 ? "ru" : "en");
  return {texts->openLinkTitle(), texts->openLinkDetail(folder), texts->openLinkOpen(), texts->cancel()};
}

base::Future<bool> confirmOpenLink(const std::string& folder) {
  const quillon::Element* anchor = openLinkDialogAnchor();
  if (!anchor) return base::makeReadyFuture(false);
  const OpenLinkConfirmationTexts texts = openLinkConfirmationTexts(openLinkStudioLocale(), folder);
  quillon::DialogOptions options;
  options.barrierDismissible = quillon::BarrierDismissible::no;
  return quillon::showDialog(
             *anchor,
             [texts](quillon::BuildContext& context) -> quillon::ViewRef {
               auto dialog = std::make_shared<quillon::AlertDialog>();
               dialog->title = quillon::makeView<quillon::Text>(texts.title);
               dialog->content = quillon::makeView<quillon::Text>(texts.message);
               const quillon::Element* dialogContext = &context;
               auto cancel =
                   std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(texts.cancel));
               cancel->onPressed = [dialogContext] { quillon::Navigator::pop(*dialogContext, false); };
               auto open =
                   std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(texts.open));
               open->onPressed = [dialogContext] { quillon::Navigator::pop(*dialogContext, true); };
               dialog->actions = {cancel, open};
               return dialog;
             },
             options)
      .then([](const std::any& result) {
        const bool* chosen = std::any_cast<bool>(&result);
        return chosen != nullptr && *chosen;
      });
}

}  // namespace tovik::editor
