/*
 * Shows the chat's notices about credits and about an agent that is not set up, and opens the
 * top-up dialog. The credits notice and the dialog are each a ChromeSurface fed by a markup
 * document, with a native view built here as the fallback. Both forms lead to the same callbacks
 * or billing actions, so a change to an action string must be made in the document values and in
 * the handler alike. The setup banner is native only, and a separate function picks the page on
 * setting up a back end.
 */
#include "agent_chat/sections/credits_notices.h"

#include <any>
#include <memory>

#include "agent_chat/chat_views.h"
#include "editor/core/chat/chat_panel_model.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "platform/client/account_model/billing_controller.h"
#include "platform/client/controllers/billing_actions.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/material/dialog.h"
#include "quillon/material/outlined_button.h"
#include "quillon/material/text_button.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/text_views.h"

namespace tovik::agent_chat {
namespace {

std::shared_ptr<quillon::TextButton> textButton(const std::string& label, const std::string& key,
                                                std::function<void()> onPressed) {
  auto button =
      std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(label), views::key(key));
  button->onPressed = std::move(onPressed);
  return button;
}

// Lets the document's imports come from the same loader as the document itself. The surface is
// changed in place and returned by reference, so callers may ignore the result.
editor::ChromeSurface& configured(editor::ChromeSurface& surface, const ChatMarkupLoader& markup) {
  surface.importLoader = [markup](const std::string& path) {
    return markup ? markup(path) : base::makeReadyFuture(std::optional<std::string>());
  };
  return surface;
}

// Wraps the loader and the document's name into a source to be called later. Without a loader it
// yields a completed future with no text.
editor::ChromeTextSource documentSource(const ChatMarkupLoader& markup, const std::string& name) {
  return
      [markup, name] { return markup ? markup(name) : base::makeReadyFuture(std::optional<std::string>()); };
}

// Fallback for the credits notice. Running out of credits gets the warning look and, if a callback
// is set, the top-up button; every other issue gets the neutral look and no button.
quillon::ViewRef nativeNotice(agents::AgentBillingIssue issue, const std::function<void()>& onTopUp,
                              quillon::BuildContext& context) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::editorLocalizationsOrEnglish(context);
  const bool out = issue == agents::AgentBillingIssue::outOfCredits;
  quillon::ViewList line{
      views::style::label(out ? "⚠" : "ⓘ", 14, out ? colors.warning : colors.textMuted),
      quillon::makeView<quillon::Expanded>(views::style::label(
          out ? texts->chatOutOfCredits() : texts->chatGenerationUnavailable(), 13, colors.textPrimary))};
  if (out && onTopUp) line.push_back(textButton(texts->chatTopUp(), "chat.credits.topup", onTopUp));
  return views::style::box(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 8),
                                                               views::row(std::move(line), 8)),
                           {.fill = out ? colors.warningSoft : colors.backgroundSurface,
                            .outline = out ? colors.warning : colors.border,
                            .radius = 8});
}

// Fallback for the top-up dialog: a title, one button per credit pack and a close button.
quillon::ViewRef nativeTopUp(platform::BillingController& billing, quillon::BuildContext& context) {
  // The close button uses this address when pressed, so the element must still exist then; the
  // same holds for the controller behind `shared`.
  const quillon::Element* at = &context;
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::editorLocalizationsOrEnglish(context);
  quillon::ViewList column{views::style::label(
      texts->chatTopUp(), 16, project::TovikEditorTheme::of(context).colors.textPrimary, true)};
  platform::BillingController* shared = &billing;
  for (const platform::CreditPack& pack : billing.creditPacks()) {
    auto button = std::make_shared<quillon::OutlinedButton>(
        quillon::makeView<quillon::Text>(pack.name + " · " + std::to_string(pack.credits)),
        views::key("chat.credits.pack." + pack.code));
    // The pack's code is the last part of the action: a code "small" gives
    // "billing:credits:small". The fallback thus goes through the same handler as the document's
    // actions.
    const std::string action = "billing:credits:" + pack.code;
    button->onPressed = [shared, action] { (void)platform::handleBillingAction(*shared, action); };
    column.push_back(button);
  }
  column.push_back(
      textButton(texts->close(), "chat.credits.close", [at] { quillon::Navigator::pop(*at, std::any()); }));
  return quillon::makeView<quillon::Dialog>(quillon::makeView<quillon::SizedBox>(
      560.0, std::nullopt,
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(20),
                                          views::column(std::move(column), 10))));
}

}  // namespace

// Returns whether the action belongs to this notice, not whether something happened: a known
// action with an unset callback still yields true. Other actions yield false and call nothing.
bool handleCreditsNoticeAction(const std::string& action, const std::function<void()>& onTopUp,
                               const std::function<void()>& onSignIn) {
  if (action == "chat:credits:topup") {
    if (onTopUp) onTopUp();
    return true;
  }
  if (action == "chat:auth:signin") {
    if (onSignIn) onSignIn();
    return true;
  }
  return false;
}

quillon::ViewRef AgentCreditsNotice::build(quillon::BuildContext&) const {
  // The closures below take these copies, so none of them refers to this view's fields.
  const agents::AgentBillingIssue shown = issue;
  const std::function<void()> topUp = onTopUp;
  const std::function<void()> signIn = onSignIn;
  auto surface = std::make_shared<editor::ChromeSurface>(
      documentSource(markup, "chrome/components/agent_credits_notice"),
      [shown, topUp](quillon::BuildContext& context) { return nativeNotice(shown, topUp, context); },
      "chrome/components/agent_credits_notice.tovik", views::key("chat.credits.notice"));
  configured(*surface, markup);
  // What the document can read: the issue's name and the actions it may send. An action's name is
  // passed only if its callback is set, and it must match a string tested in
  // handleCreditsNoticeAction.
  surface->hostValues =
      editor::ChromeHostValues{{"reason", language::TovikValue(editor::billingIssueName(shown))},
                               {"topUpAction", language::TovikValue(topUp ? "chat:credits:topup" : "")},
                               {"signInAction", language::TovikValue(signIn ? "chat:auth:signin" : "")}};
  surface->onAction = [topUp, signIn](const std::string& action) -> std::optional<bool> {
    return handleCreditsNoticeAction(action, topUp, signIn);
  };
  return surface;
}

// Opens the dialog and completes once it has closed. The controller is held by plain pointer, so
// it must outlive the dialog.
base::Future<void> showCreditsTopUpDialog(platform::BillingController& billing,
                                          const quillon::Element& context, ChatMarkupLoader markup) {
  platform::BillingController* shared = &billing;
  std::shared_ptr<const editor_ui::EditorLocalizations> texts;
  // Looks up the caller's language before the dialog opens and keeps a shared handle to those
  // texts for as long as the builder lives. The const_cast is there because maybeOf takes a
  // non-const element.
  if (const auto* found = editor_ui::EditorLocalizations::maybeOf(const_cast<quillon::Element&>(context)))
    texts = editor_ui::lookupEditorLocalizationsByName(found->localeName);
  quillon::DialogOptions options;
  // Opens the dialog on the nearest navigator instead of the root one.
  options.useRootNavigator = false;
  return quillon::showDialog(
             context,
             [shared, markup, texts](quillon::BuildContext& dialogContext) -> quillon::ViewRef {
               const quillon::Element* at = &dialogContext;
               auto surface = std::make_shared<editor::ChromeSurface>(
                   documentSource(markup, "chrome/credits_topup"),
                   [shared](quillon::BuildContext& inner) { return nativeTopUp(*shared, inner); },
                   "chrome/credits_topup.tovik", views::key("chat.credits.topupDialog"));
               configured(*surface, markup);
               surface->hostValues =
                   editor::ChromeHostValues{{"closeAction", language::TovikValue("chat:credits:close")}};
               // Closing is handled here because it needs the dialog's own context to pop the
               // route; all other actions go to the billing handler, whose answer is returned.
               surface->onAction = [shared, at](const std::string& action) -> std::optional<bool> {
                 if (action == "chat:credits:close") {
                   quillon::Navigator::pop(*at, std::any());
                   return true;
                 }
                 return platform::handleBillingAction(*shared, action);
               };
               auto centred = quillon::makeView<quillon::Center>(surface);
               // Wraps the dialog in the caller's texts, so that the fallback's lookup by context
               // finds the same language. If the caller had none, the lookup is left to the
               // dialog's surroundings.
               if (!texts) return centred;
               return quillon::makeView<editor_ui::EditorLocalizationsScope>(texts, centred);
             },
             options)
      .then([](const std::any&) {});
}

// Gives the page for setting up a back end. The ids known here take precedence over `ownPage`:
// "local" has no page even if one is passed, while an id not listed gets its own page or nothing.
std::optional<std::string> agentSetupAddress(const std::string& backendId,
                                             std::optional<std::string> ownPage) {
  if (backendId == "deepseek") return "https://api-docs.deepseek.com/";
  if (backendId == "claude") return "https://docs.anthropic.com/en/docs/claude-code/overview";
  if (backendId == "local") return std::nullopt;
  return ownPage;
}

// Shows the title and detail that the agent is unavailable; the link on how to set it up appears
// only when `onSetUp` is set.
quillon::ViewRef ChatAgentSetupBanner::build(quillon::BuildContext& context) const {
  const std::shared_ptr<const editor_ui::EditorLocalizations> words =
      editor_ui::editorLocalizationsOrEnglish(context);
  // The theme's warning colours, so the banner reads on the light page as on the dark one.
  const project::TovikEditorTheme& theme = project::TovikEditorTheme::of(context);
  const std::uint32_t text = theme.colors.textPrimary, fill = theme.colors.warningSoft;
  const std::uint32_t accent = theme.colors.warningPressed;
  // The title wraps between its words beside the icon of a narrow chat.
  quillon::TextStyle titleStyle;
  titleStyle.fontSize = 13;
  titleStyle.color = quillon::Color(text);
  titleStyle.fontWeight = quillon::FontWeight::bold();
  quillon::ViewList texts{std::make_shared<quillon::Text>(words->chatAgentUnavailable(), titleStyle,
                                                          views::key("chat.setup.title")),
                          views::style::paragraph(words->chatAgentUnavailableDetail(), 12, text)};
  if (onSetUp)
    texts.push_back(views::tappable(views::style::label(words->chatHowToSetUp(), 12, accent), onSetUp,
                                    "chat.setup.link"));
  return views::style::box(
      quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(12, 10),
          views::row({views::style::label("⚠", 16, accent),
                      quillon::makeView<quillon::Expanded>(views::column(std::move(texts), 4))},
                     10)),
      {.fill = fill});
}

}  // namespace tovik::agent_chat
