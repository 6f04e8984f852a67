/*
 * Asks for consent to an act on a project or to a shell command, and shows the outcome once there
 * is one. Shell requests take their own path with a third choice; the other acts share one layout
 * that differs in its texts. The card has no state of its own: a press reports the request's id to
 * a callback, and the buttons give way to a result line when the view is built again with a
 * decision.
 */
#include "agent_chat/cards/project_consent_card.h"

#include <cstdint>

#include "agent_chat/cards/card_buttons.h"
#include "agent_chat/chat_views.h"
#include "editor_ui/l10n/chat_card_texts.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"

namespace tovik::agent_chat {
namespace {

// Heading, approve label and approved line of each act.
const editor_ui::ConsentActTexts& textsOf(const std::string& act, const editor_ui::ChatCardTexts& texts) {
  if (act == "create") return texts.create;
  if (act == "download") return texts.download;
  if (act == "push") return texts.push;
  if (act == "pull") return texts.pull;
  if (act == "clone") return texts.clone;
  // Any act not listed above gets the texts for opening. "shell" does not come here, because build
  // sends it elsewhere first. The result refers into `texts`, which must outlive it.
  return texts.open;
}

quillon::TextStyle monospace(std::uint32_t color) {
  quillon::TextStyle mono;
  mono.fontFamily = "monospace";
  mono.fontSize = 12;
  mono.color = views::style::color(color);
  return mono;
}

}  // namespace

quillon::ViewRef ProjectConsentCard::build(quillon::BuildContext& context) const {
  if (consent.act == "shell") return buildShell_(context);
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::ChatCardTexts& card =
      editor_ui::chatCardTexts(editor_ui::EditorLocalizations::maybeOf(context));
  const editor_ui::ConsentActTexts& texts = textsOf(consent.act, card);
  quillon::ViewList parts{views::style::label(texts.heading, 13, colors.textPrimary, true)};
  // A missing path gives an empty text, not an error.
  parts.push_back(std::make_shared<quillon::Text>(consent.path.value_or(""), monospace(colors.textSecondary)));
  const std::string name = consent.name.value_or("");
  const std::string templateName = consent.templateName.value_or("");
  // The parts are joined as they are, so any space or punctuation between label and name has to be
  // in the localized texts. The template is added just when it has a name.
  if (consent.act == "create" && !name.empty())
    parts.push_back(views::style::label(
        card.consentName + name + (templateName.empty() ? "" : card.consentTemplate + templateName), 12,
        colors.textSecondary));
  if (consent.decision) {
    // Any decision other than "approved" is shown as cancelled.
    const bool approved = *consent.decision == "approved";
    parts.push_back(views::style::label(approved ? "✓ " + texts.done : card.consentCancelled, 12,
                                        approved ? colors.success : colors.textMuted));
  } else {
    // The lambdas take copies of the callback and the id, so they do not depend on this view
    // object still existing at the press. With no callback set the buttons still look enabled, but
    // a press does nothing.
    auto decide = onDecide;
    const std::string id = consent.id;
    // The last `false` keeps the cancel button at its label's width in a row, so the approve
    // button takes the rest.
    parts.push_back(cardButtons({{texts.approve,
                                  [decide, id] {
                                    if (decide) decide(id, true);
                                  },
                                  editor_ui::TovikButtonVariant::primary, "chat.consent.allow"},
                                 {card.consentCancel,
                                  [decide, id] {
                                    if (decide) decide(id, false);
                                  },
                                  editor_ui::TovikButtonVariant::ghost, "chat.consent.decline", false}}));
  }
  return views::padded(
      views::card(views::column(std::move(parts), 8, quillon::CrossAxisAlignment::start), colors));
}

// The command as it will run and the folder it runs in, so the person sees what they allow.
quillon::ViewRef ProjectConsentCard::buildShell_(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::ChatCardTexts& texts = editor_ui::chatCardTexts(editor_ui::EditorLocalizations::maybeOf(context));
  quillon::ViewList parts{views::style::label(texts.shellHeading, 13, colors.textPrimary, true)};
  // The command is shown whole and unchanged, in a fixed-width font.
  parts.push_back(std::make_shared<quillon::Text>(consent.command.value_or(""), monospace(colors.textPrimary)));
  parts.push_back(views::style::label(texts.shellIn + consent.path.value_or(""), 12, colors.textSecondary));
  // As with the other acts, any decision but "approved" reads as declined.
  if (consent.decision) {
    const bool approved = *consent.decision == "approved";
    parts.push_back(views::style::label(approved ? texts.shellAllowed : texts.shellDeclined, 12,
                                        approved ? colors.success : colors.textMuted));
  } else {
    auto decide = onDecide;
    // Separate from onDecide and given just the id. Its button does not call onDecide, so settling
    // the current request is also up to this callback.
    auto always = onAllowAlways;
    const std::string id = consent.id;
    // The two allowing buttons share what the decline button leaves: in a row of 400 with a
    // decline button of 80 and two gaps of 8, each gets (400 - 96) / 2 = 152. If either label
    // needs more, cardButtons stacks all three.
    parts.push_back(cardButtons({{texts.shellAllowOnce,
                                  [decide, id] {
                                    if (decide) decide(id, true);
                                  },
                                  editor_ui::TovikButtonVariant::primary, "chat.consent.allow"},
                                 {texts.shellAllowAlways,
                                  [always, id] {
                                    if (always) always(id);
                                  },
                                  editor_ui::TovikButtonVariant::ghost, "chat.consent.always"},
                                 {texts.shellDecline,
                                  [decide, id] {
                                    if (decide) decide(id, false);
                                  },
                                  editor_ui::TovikButtonVariant::ghost, "chat.consent.decline", false}}));
  }
  return views::padded(
      views::card(views::column(std::move(parts), 8, quillon::CrossAxisAlignment::start), colors));
}

}  // namespace tovik::agent_chat
