#include "agent_chat/cards/project_consent_card.h"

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

}  // namespace

quillon::ViewRef ProjectConsentCard::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const ActTexts texts = textsOf(consent.act);
  quillon::ViewList parts{views::style::label(texts.heading, 13, colors.textPrimary, true)};
  quillon::TextStyle mono;
  mono.fontFamily = "monospace";
  mono.fontSize = 12;
  mono.color = views::style::color(colors.textSecondary);
  parts.push_back(std::make_shared<quillon::Text>(consent.path.value_or(""), mono));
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

}  // namespace tovik::agent_chat
