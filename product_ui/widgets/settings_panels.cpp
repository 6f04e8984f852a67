#include "product_ui/widgets/settings_panels.h"

#include <map>
#include <optional>
#include <set>

#include "base/async/stream_subscription.h"
#include "editor/shell/editor_shell/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/auth_cubit.h"
#include "product_ui/widgets/settings_parts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/transitions/animated_align.h"
#include "quillon/transitions/animated_container.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::product_ui {
// Named: the unity build joins this file's helpers with other pages'.
namespace settings_panel_parts {

namespace style = editor::studio_style;
using namespace settings_parts;

const char* tr(bool ru, const char* english, const char* russian) { return ru ? russian : english; }

bool russianAt(quillon::BuildContext& context) {
  const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
  return texts && texts->isRussian();
}

quillon::ViewRef panelColumn(quillon::ViewList parts) {
  quillon::FlexConfig config;
  config.spacing = 20;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.mainAxisSize = quillon::MainAxisSize::min;
  return quillon::makeView<quillon::Column>(std::move(parts), config);
}

class SwitchState : public quillon::StateOf<SettingsSwitch> {
 public:
  void initState() override { on_ = view().initial; }
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    auto knob = style::box(nullptr, {.fill = 0xFFFFFFFF, .radius = 9});
    knob->width = 18;
    knob->height = 18;
    auto track = std::make_shared<quillon::AnimatedContainer>(std::make_shared<quillon::AnimatedAlign>(
        on_ ? quillon::Alignment::centerRight() : quillon::Alignment::centerLeft(), knob));
    track->duration = std::chrono::milliseconds(200);
    track->width = 40;
    track->height = 22;
    track->padding = quillon::EdgeInsets::all(2);
    quillon::BoxDecoration fill;
    fill.color = style::color(on_ ? colors.primaryPressed : colors.primaryUnfocused);
    fill.borderRadius = quillon::BorderRadius::circular(11);
    track->decoration = fill;
    return tapArea(
        track, [this] { flip(); }, "settingsSwitchFace");
  }

 private:
  void flip() {
    setState([this] { on_ = !on_; });
    if (view().onChanged) view().onChanged(on_);
  }
  bool on_ = false;
};

// Said beside the account when its tokens last only until the studio closes.
std::string notRemembered(bool ru) {
  return std::string(" · ") +
         tr(ru,
            "This sign-in is not remembered: the system keyring could not be used, so you "
            "will sign in again after a restart.",
            "Этот вход не запомнен: системное хранилище ключей недоступно, после "
            "перезапуска войдите снова.");
}

class AccountState : public quillon::StateOf<AccountSettingsPanel> {
 public:
  void initState() override {
    if (view().auth)
      states_ = view().auth->states().listen([this](const platform::AccountState&) {
        if (mounted()) setState([] {});
      });
  }
  void dispose() override { states_.cancel(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    const bool ru = russianAt(context);
    platform::AuthCubit* auth = view().auth;
    const platform::AccountState account = auth ? auth->state() : platform::AccountState{};
    const bool signedIn = account.status == platform::AccountStatus::signedIn;
    const std::string title = ru ? "Платформа " + view().platformName : view().platformName + " platform";
    quillon::ViewRef button =
        signedIn ? std::make_shared<editor_ui::TovikButton>(
                       tr(ru, "Sign out", "Выйти"), [auth] { (void)auth->signOut(); },
                       editor_ui::TovikButtonVariant::secondary,
                       quillon::makeValueKey(std::string("settingsSignOut")))
                 : std::make_shared<editor_ui::TovikButton>(
                       tr(ru, "Sign in", "Войти"), view().signIn, editor_ui::TovikButtonVariant::primary,
                       quillon::makeValueKey(std::string("settingsSignIn")));
    auto session = cardBlock(
        {settingRow(title,
                    signedIn ? account.email.value_or("") + (auth->remembersSignIn() ? "" : notRemembered(ru))
                             : tr(ru, "Not signed in", "Вход не выполнен"),
                    button, colors, true, "settingsSession")},
        colors);
    auto security = cardBlock(
        {blockTitle(tr(ru, "Security", "Безопасность"),
                    tr(ru, "The password for your platform account.", "Пароль от аккаунта на платформе."),
                    "⚿", colors),
         settingRow(
             tr(ru, "Password", "Пароль"),
             tr(ru, "Last changed: 3 months ago", "Последнее изменение: 3 месяца назад"),
             secondaryButton(
                 tr(ru, "Change password", "Изменить пароль"), colors, [] {}, "settingsChangePassword"),
             colors, true)},
        colors);
    return panelColumn(
        {panelHead(tr(ru, "Account", "Аккаунт"),
                   tr(ru, "Your platform session and its password.", "Сессия на платформе и пароль от неё."),
                   colors),
         session, security});
  }

 private:
  base::StreamSubscription states_;
};

enum class Provider { anthropic, openai, google, local };

class ModelsState : public quillon::StateOf<ModelsSettingsPanel> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    const bool ru = russianAt(context);
    struct Task {
      const char* key;
      const char* english;
      const char* russian;
    };
    quillon::ViewList tasks{blockTitle(
        tr(ru, "Different models for different tasks", "Разные модели для разных задач"), "", "", colors)};
    bool first = true;
    for (const Task& task :
         {Task{"ui", "UI generation", "Генерация UI"}, Task{"carousel", "Carousel", "Карусель"},
          Task{"chat", "Chat / edit", "Чат / правки"}}) {
      auto assigned = assignments_.find(task.key);
      tasks.push_back(taskAssignRow(tr(ru, task.english, task.russian),
                                    assigned == assignments_.end() ? defaultModel_ : assigned->second, colors,
                                    first));
      first = false;
    }
    auto tab = [&](const char* label, std::optional<Provider> provider, const char* key) {
      return filterTab(
          label, filter_ == provider, colors,
          [this, provider] { setState([this, provider] { filter_ = provider; }); }, key);
    };
    quillon::FlexConfig tabsRow;
    tabsRow.spacing = 8;
    tabsRow.mainAxisSize = quillon::MainAxisSize::min;
    auto tabs = std::make_shared<quillon::SingleChildScrollView>(quillon::makeView<quillon::Row>(
        quillon::ViewList{tab(tr(ru, "All", "Все"), std::nullopt, "settingsModels-all"),
                          tab("Anthropic", Provider::anthropic, "settingsModels-anthropic"),
                          tab("OpenAI", Provider::openai, "settingsModels-openai"),
                          tab("Google", Provider::google, "settingsModels-google"),
                          tab(tr(ru, "Local", "Локальные"), Provider::local, "settingsModels-local")},
        tabsRow));
    tabs->scrollDirection = quillon::Axis::horizontal;
    // The settings screen gives no models, so no rows follow the tabs.
    auto models = cardBlock(
        {blockTitle(
             tr(ru, "Available models", "Доступные модели"),
             tr(ru, "Enable or disable models for your workspace. The radio button sets the default.",
                "Включайте и выключайте модели для воркспейса. Радио-кнопка задаёт модель по умолчанию."),
             "", colors),
         tabs},
        colors);
    auto router = cardBlock({settingRow(tr(ru, "Auto-router", "Авто-роутинг"),
                                        tr(ru,
                                           "TOVIK automatically picks the optimal model for the task type — "
                                           "fast for iterations, powerful "
                                           "for complex layouts. Balances speed, quality and cost.",
                                           "TOVIK автоматически подбирает оптимальную модель под тип задачи "
                                           "— быстрая для итераций, мощная "
                                           "для сложных layouts. Учитывает скорость, качество и стоимость."),
                                        std::make_shared<SettingsSwitch>(
                                            autoRouter_,
                                            [this](bool on) {
                                              setState([this, on] { autoRouter_ = on; });
                                              if (view().onChange) view().onChange();
                                            },
                                            quillon::makeValueKey(std::string("settingsAutoRouter"))),
                                        colors, true)},
                            colors);
    auto limits = cardBlock({blockTitle(tr(ru, "Model limits", "Лимиты по моделям"),
                                        tr(ru, "Spend this month per model. Total budget: $50.",
                                           "Расход за текущий месяц по каждой модели. Общий бюджет — $50."),
                                        "◔", colors)},
                            colors);
    return panelColumn({panelHead(tr(ru, "Models", "Модели"),
                                  tr(ru, "Enable models, set defaults, configure auto-routing and limits.",
                                     "Включите модели, выберите дефолт, настройте авто-роутинг и лимиты."),
                                  colors),
                        cardBlock(std::move(tasks), colors), models, router, limits,
                        byokCta(tr(ru, "Connect your own API key", "Подключить свой API-ключ"),
                                tr(ru, "Use your own provider keys to reduce costs",
                                   "Используйте собственные ключи провайдеров для снижения затрат"),
                                colors)});
  }

 private:
  std::set<std::string> enabled_;
  std::string defaultModel_ = "claude-sonnet";
  std::map<std::string, std::string> assignments_ = {
      {"ui", "claude-sonnet"}, {"carousel", "claude-sonnet"}, {"chat", "gpt-4o"}};
  bool autoRouter_ = true;
  std::optional<Provider> filter_;
};

class NotificationsState : public quillon::StateOf<NotificationsSettingsPanel> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    const bool ru = russianAt(context);
    auto channel = [this](bool& flag, const char* key) {
      return std::make_shared<SettingsSwitch>(
          flag,
          [this, &flag](bool on) {
            setState([&flag, on] { flag = on; });
            if (view().onChange) view().onChange();
          },
          quillon::makeValueKey(std::string(key)));
    };
    auto channels = cardBlock(
        {blockTitle(tr(ru, "Channels", "Каналы"),
                    tr(ru, "Global delivery toggles.", "Глобальные переключатели доставки."), "✉", colors),
         settingRow(tr(ru, "Email notifications", "Email-уведомления"), tr(ru, "To ", "На ") + view().email,
                    channel(email_, "settingsEmailChannel"), colors, true),
         settingRow(tr(ru, "Browser push", "Push в браузере"),
                    tr(ru, "When the TOVIK tab is open", "Когда вкладка TOVIK открыта"),
                    channel(push_, "settingsPushChannel"), colors, false)},
        colors);
    quillon::FlexConfig heads;
    heads.mainAxisAlignment = quillon::MainAxisAlignment::spaceEvenly;
    auto columns = quillon::makeView<quillon::SizedBox>(
        100.0, std::nullopt,
        quillon::makeView<quillon::Row>(quillon::ViewList{style::label("Email", 12, colors.textMuted),
                                                          style::label("Push", 12, colors.textMuted)},
                                        heads));
    // The screen gives no event entries, so only the heads show.
    auto events =
        cardBlock({quillon::makeView<quillon::Row>(
                      quillon::ViewList{quillon::makeView<quillon::Expanded>(blockTitle(
                                            tr(ru, "Events", "События"),
                                            tr(ru, "Choose which events to receive notifications for.",
                                               "Отметьте, о каких событиях получать уведомления."),
                                            "", colors)),
                                        columns},
                      quillon::FlexConfig{})},
                  colors);
    return panelColumn({panelHead(tr(ru, "Notifications", "Уведомления"),
                                  tr(ru, "Choose what to be notified about and where.",
                                     "Выберите, о чём и куда вам сообщать."),
                                  colors),
                        channels, events});
  }

 private:
  bool email_ = false;
  bool push_ = false;
};

}  // namespace settings_panel_parts

std::unique_ptr<quillon::State> SettingsSwitch::createState() const {
  return std::make_unique<settings_panel_parts::SwitchState>();
}
std::unique_ptr<quillon::State> AccountSettingsPanel::createState() const {
  return std::make_unique<settings_panel_parts::AccountState>();
}
std::unique_ptr<quillon::State> ModelsSettingsPanel::createState() const {
  return std::make_unique<settings_panel_parts::ModelsState>();
}
std::unique_ptr<quillon::State> NotificationsSettingsPanel::createState() const {
  return std::make_unique<settings_panel_parts::NotificationsState>();
}

}  // namespace tovik::product_ui
