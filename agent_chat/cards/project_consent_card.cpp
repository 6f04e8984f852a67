#include "agent_chat/cards/project_consent_card.h"

#include <cstdint>

#include "agent_chat/cards/card_buttons.h"
#include "agent_chat/chat_views.h"
#include "project/design/tovik_editor_theme.h"

namespace tovik::agent_chat {
namespace {

// Heading, approve label and approved line of each act; the card speaks Russian only.
struct ActTexts {
  const char* heading;
  const char* approve;
  const char* done;
};

ActTexts textsOf(const std::string& act) {
  if (act == "create") return {"Создать проект?", "Создать и открыть", "Проект создан"};
  if (act == "download") return {"Скачать проект?", "Скачать", "Проект скачан"};
  if (act == "push") return {"Отправить изменения на сервер?", "Отправить", "Изменения отправлены"};
  if (act == "pull") return {"Получить изменения с сервера?", "Получить", "Изменения получены"};
  if (act == "clone") return {"Клонировать репозиторий?", "Клонировать", "Репозиторий клонирован"};
  return {"Открыть проект?", "Открыть", "Проект открыт"};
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
  const ActTexts texts = textsOf(consent.act);
  quillon::ViewList parts{views::style::label(texts.heading, 13, colors.textPrimary, true)};
  parts.push_back(std::make_shared<quillon::Text>(consent.path.value_or(""), monospace(colors.textSecondary)));
  const std::string name = consent.name.value_or("");
  const std::string templateName = consent.templateName.value_or("");
  if (consent.act == "create" && !name.empty())
    parts.push_back(
        views::style::label("Имя: " + name + (templateName.empty() ? "" : " · шаблон: " + templateName), 12,
                            colors.textSecondary));
  if (consent.decision) {
    const bool approved = *consent.decision == "approved";
    parts.push_back(views::style::label(approved ? std::string("✓ ") + texts.done : "✕ Отменено", 12,
                                        approved ? colors.success : colors.textMuted));
  } else {
    auto decide = onDecide;
    const std::string id = consent.id;
    parts.push_back(cardButtons({{texts.approve,
                                  [decide, id] {
                                    if (decide) decide(id, true);
                                  },
                                  editor_ui::TovikButtonVariant::primary, "chat.consent.allow"},
                                 {"Отмена",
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
  quillon::ViewList parts{views::style::label("Run this command?", 13, colors.textPrimary, true)};
  parts.push_back(std::make_shared<quillon::Text>(consent.command.value_or(""), monospace(colors.textPrimary)));
  parts.push_back(views::style::label("in " + consent.path.value_or(""), 12, colors.textSecondary));
  if (consent.decision) {
    const bool approved = *consent.decision == "approved";
    parts.push_back(views::style::label(approved ? "✓ Allowed" : "✕ Declined", 12,
                                        approved ? colors.success : colors.textMuted));
  } else {
    auto decide = onDecide;
    auto always = onAllowAlways;
    const std::string id = consent.id;
    parts.push_back(cardButtons({{"Allow once",
                                  [decide, id] {
                                    if (decide) decide(id, true);
                                  },
                                  editor_ui::TovikButtonVariant::primary, "chat.consent.allow"},
                                 {"Always allow this command in this project",
                                  [always, id] {
                                    if (always) always(id);
                                  },
                                  editor_ui::TovikButtonVariant::ghost, "chat.consent.always"},
                                 {"Decline",
                                  [decide, id] {
                                    if (decide) decide(id, false);
                                  },
                                  editor_ui::TovikButtonVariant::ghost, "chat.consent.decline", false}}));
  }
  return views::padded(
      views::card(views::column(std::move(parts), 8, quillon::CrossAxisAlignment::start), colors));
}

}  // namespace tovik::agent_chat
