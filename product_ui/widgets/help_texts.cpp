#include "product_ui/widgets/help_texts.h"

#include <map>
#include <utility>

namespace tovik::product_ui {

const std::vector<HelpCategory>& helpCategories() {
  static const std::vector<HelpCategory> categories = {
      {"gen", "✦", 18}, {"brand", "◆", 11},  {"tmpl", "▦", 7},
      {"ws", "◉", 9},   {"billing", "▤", 6}, {"api", "⌁", 5},
  };
  return categories;
}

const std::vector<HelpArticle>& helpArticles() {
  static const std::vector<HelpArticle> articles = {
      {"art1", "meta1", "✦"}, {"art2", "meta2", "◆"}, {"art3", "meta3", "◉"},
      {"art4", "meta4", "▤"}, {"art5", "meta5", "⌁"},
  };
  return articles;
}

const std::vector<const char*>& helpTopics() {
  static const std::vector<const char*> topics = {"topicGen", "topicBilling", "topicAccount", "topicOther"};
  return topics;
}

std::string helpText(const std::string& key, bool russian) {
  static const std::map<std::string, std::pair<const char*, const char*>> texts = {
      {"gen", {"Generation", "Генерация"}},
      {"genDesc", {"Prompts, models, iterations and export.", "Промпты, модели, итерации и экспорт."}},
      {"brand", {"Brand Kit", "Brand Kit"}},
      {"brandDesc", {"Colors, fonts, logos and kit setup.", "Цвета, шрифты, логотипы и настройка кита."}},
      {"tmpl", {"Templates", "Шаблоны"}},
      {"tmplDesc", {"Starting points for any project type.", "Начальные точки для любого типа проекта."}},
      {"ws", {"Workspace", "Воркспейс"}},
      {"wsDesc", {"Teams, members and plan management.", "Команды, участники и управление планом."}},
      {"billing", {"Billing", "Оплата"}},
      {"billingDesc", {"Plans, invoices and payment methods.", "Планы, счета и методы оплаты."}},
      {"api", {"API & Integrations", "API и интеграции"}},
      {"apiDesc", {"API keys, webhooks and integrations.", "API-ключи, вебхуки и интеграции."}},
      {"art1", {"Getting started with AI generation", "Начало работы с AI-генерацией"}},
      {"meta1", {"Generation · 5 min read", "Генерация · 5 мин"}},
      {"art2", {"Setting up your first Brand Kit", "Настройка первого Brand Kit"}},
      {"meta2", {"Brand Kit · 8 min read", "Brand Kit · 8 мин"}},
      {"art3", {"Inviting team members to your workspace", "Приглашение участников в воркспейс"}},
      {"meta3", {"Workspace · 3 min read", "Воркспейс · 3 мин"}},
      {"art4", {"Managing your subscription and billing", "Управление подпиской и оплатой"}},
      {"meta4", {"Billing · 4 min read", "Оплата · 4 мин"}},
      {"art5", {"Connecting your own API key", "Подключение собственного API-ключа"}},
      {"meta5", {"API · 6 min read", "API · 6 мин"}},
      {"topicGen", {"Generation", "Генерация"}},
      {"topicBilling", {"Billing", "Оплата"}},
      {"topicAccount", {"Account", "Аккаунт"}},
      {"topicOther", {"Other", "Другое"}},
      {"supportCenter", {"Support Center", "Центр поддержки"}},
      {"heading", {"How can we help?", "Чем можем помочь?"}},
      {"lead",
       {"Knowledge base, generation guides, Brand Kit setup and answers to common questions.",
        "База знаний, гайды по генерации, настройке Brand Kit и ответы на популярные вопросы."}},
      {"searchHint", {"Search for articles…", "Поиск по статьям…"}},
      {"browse", {"Browse by Category", "Разделы"}},
      {"popular", {"Popular Articles", "Популярные статьи"}},
      {"articles", {" articles", " статей"}},
      {"contactTitle", {"Contact Support", "Написать в поддержку"}},
      {"contactLead",
       {"Our team usually responds within one business day.",
        "Наша команда обычно отвечает в течение одного рабочего дня."}},
      {"topic", {"Topic", "Тема"}},
      {"message", {"Message", "Сообщение"}},
      {"messageHint", {"Describe your issue or question…", "Опишите вашу проблему или вопрос…"}},
      {"noteBefore",
       {"Ticket submission is coming soon — email ", "Отправка обращений скоро появится — пока пишите на "}},
      {"noteAfter", {" in the meantime.", "."}},
      {"send", {"Send message", "Отправить"}},
  };
  auto found = texts.find(key);
  if (found == texts.end()) return key;
  return russian ? found->second.second : found->second.first;
}

}  // namespace tovik::product_ui
