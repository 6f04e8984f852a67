/*
 * Builds the agent set-up dialog and returns a future that completes once it has closed.
 * showAgentSetup creates the key field's text controller and hands it, with the offer and the
 * texts, to a builder closure, which calls setupDialog with the dialog's own context. The buttons
 * act through the callbacks in the offer and then pop the route, so the future carries no result
 * and the choice is known only through those callbacks.
 */
#include "agent_chat/sections/agent_setup_sheet.h"

#include <any>
#include <memory>

#include "agent_chat/chat_views.h"
#include "agent_chat/sections/escape_closes_dialog.h"
#include "base/text/whitespace.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/dialog.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_button.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/components/navigator/tovik_link_launcher.h"

namespace tovik::agent_chat {
namespace {

quillon::ViewRef heading(const std::string& text, std::uint32_t colour) {
  return views::style::label(text, 14, colour, true);
}

quillon::ViewRef line(const std::string& text, std::uint32_t colour) {
  return views::style::paragraph(text, 13, colour);
}

// Lays out the coding agent's part first, then the HTTP agent's key field and button. The closures
// made here run after this function has returned, so they hold copies of what they need from the
// offer and never the reference itself.
quillon::ViewRef setupDialog(quillon::BuildContext& context, const AgentSetupOffer& offer,
                             const editor_ui::EditorLocalizations& texts,
                             const std::shared_ptr<quillon::TextEditingController>& key) {
  // Kept as a pointer so that the button closures can name the dialog's own element when they pop.
  const quillon::Element* at = &context;
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  quillon::ViewList content{
      heading(texts.agentSetupCodingAgent(), colors.textPrimary),
      line(offer.codingAgentReady ? texts.agentSetupCodingReady() : texts.agentSetupCodingMissing(),
           colors.textSecondary)};
  // The guide link needs both an address and an agent that is not ready; a ready agent shows its
  // state line alone.
  if (offer.guideAddress && !offer.codingAgentReady) {
    auto guide =
        std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(texts.agentSetupGuide()),
                                              quillon::makeValueKey(std::string("agentSetup.guide")));
    guide->onPressed = [address = *offer.guideAddress] { (void)render::TovikLinkLauncher::open(address); };
    content.push_back(guide);
  }
  content.push_back(quillon::makeView<quillon::SizedBox>(0.0, 8.0));
  content.push_back(heading(texts.agentSetupHttpAgent(), colors.textPrimary));
  content.push_back(line(texts.agentSetupHttpWhat(), colors.textSecondary));
  auto field = std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("agentSetup.key")));
  field->controller = key;
  field->obscureText = true;
  quillon::InputDecoration decoration;
  decoration.hintText = texts.agentSetupKeyHint();
  field->decoration = decoration;
  // Shared by Enter in the field and the button. The order matters: the key is stored before the
  // back end is chosen, and the pop comes last because it ends the dialog that `at` belongs to.
  // Blanks around the key are cut, so "  abc " is stored as "abc" and a field of spaces stores
  // nothing.
  auto use = [at, key, store = offer.storeHttpKey, choose = offer.useHttpAgent] {
    const std::string typed(base::trim(key->text()));
    if (store && !typed.empty()) store(typed);
    if (choose) choose();
    quillon::Navigator::pop(*at, std::any());
  };
  // The submitted text is ignored because `use` reads the controller, which gives both ways in the
  // same trimming.
  field->onSubmitted = [use](const std::string&) { use(); };
  content.push_back(field);
  auto useHttp =
      std::make_shared<quillon::FilledButton>(quillon::makeView<quillon::Text>(texts.agentSetupUseHttp()),
                                              quillon::makeValueKey(std::string("agentSetup.useHttp")));
  useHttp->onPressed = use;
  content.push_back(useHttp);

  quillon::FlexConfig column;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  column.spacing = 8;
  auto dialog = std::make_shared<quillon::AlertDialog>(quillon::makeValueKey(std::string("agentSetup")));
  dialog->style.backgroundColor = quillon::Color(colors.backgroundElevated);
  dialog->title = quillon::makeView<quillon::Text>(texts.agentSetupTitle());
  dialog->content = quillon::makeView<quillon::ConstrainedBox>(
      quillon::BoxConstraints{0, 440, 0, quillon::kInfinity}, quillon::makeView<quillon::Column>(content, column));
  auto close = std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(texts.close()),
                                                     quillon::makeValueKey(std::string("agentSetup.close")));
  // Closing pops without calling either callback, so a typed key is dropped.
  close->onPressed = [at] { quillon::Navigator::pop(*at, std::any()); };
  dialog->actions = {close};
  return std::make_shared<EscapeClosesDialog>("agentSetup", dialog);
}

}  // namespace

// `texts` is dereferenced when the dialog is built and must not be null.
base::Future<void> showAgentSetup(const quillon::Element& context, AgentSetupOffer offer,
                                  std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  // The field's text lives as long as the dialog does.
  auto key = std::make_shared<quillon::TextEditingController>();
  quillon::DialogOptions options;
  // The route goes on the navigator nearest to `context`, not the root one.
  options.useRootNavigator = false;
  return quillon::showDialog(
             context,
             [offer = std::move(offer), texts, key](quillon::BuildContext& dialogContext) {
               return setupDialog(dialogContext, offer, *texts, key);
             },
             options)
      .then([key](const std::any&) {});
}

}  // namespace tovik::agent_chat
