/*
 * Builds three settings panels and the animated switch that two of them use. Each panel's build()
 * takes colours and texts from the context and stacks cards made with the settings_parts helpers.
 * A tap on a switch first flips SwitchState's own value, then runs the panel's callback, which
 * stores the value in the panel's state and calls onChange. That call carries no value, so the
 * host learns only that something changed. The account panel keeps no copy of the account: it
 * reads the auth object on each build and rebuilds when the auth's stream reports a state.
 */
#include "product_ui/widgets/settings_panels.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "base/async/stream_subscription.h"
#include "editor/builders/studio_shell_style.h"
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

// Stacks a panel's head and cards 20 px apart, stretched to the full width and only as tall as the
// parts need.
quillon::ViewRef panelColumn(quillon::ViewList parts) {
  quillon::FlexConfig config;
  config.spacing = 20;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.mainAxisSize = quillon::MainAxisSize::min;
  return quillon::makeView<quillon::Column>(std::move(parts), config);
}

// Owns the switch's position from the first build on. The parent is told of a change but does not
// drive it, so a parent that needs the value stores it in onChanged, as the panels below do.
class SwitchState : public quillon::StateOf<SettingsSwitch> {
 public:
  // This is the only read of `initial`: a parent that rebuilds with another value leaves a living
  // switch where it is.
  void initState() override { on_ = view().initial; }
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    // The radius of 9 is half of the 18 px side, which makes the knob a circle.
    auto knob = style::box(nullptr, {.fill = 0xFFFFFFFF, .radius = 9});
    knob->width = 18;
    knob->height = 18;
    auto track = std::make_shared<quillon::AnimatedContainer>(std::make_shared<quillon::AnimatedAlign>(
        on_ ? quillon::Alignment::centerRight() : quillon::Alignment::centerLeft(), knob));
    track->duration = std::chrono::milliseconds(200);
    track->width = 40;
    track->height = 22;
    // A padding of 2 leaves 36 × 18 inside the 40 × 22 track, so the knob fills the height and
    // travels 36 - 18 = 18 px from end to end.
    track->padding = quillon::EdgeInsets::all(2);
    quillon::BoxDecoration fill;
    fill.color = style::color(on_ ? colors.primaryPressed : colors.primaryUnfocused);
    // Half of the 22 px height, for fully round ends.
    fill.borderRadius = quillon::BorderRadius::circular(11);
    track->decoration = fill;
    // Each switch's face has this same key; what tells two switches apart is the key given to
    // SettingsSwitch itself.
    return tapArea(
        track, [this] { flip(); }, "settingsSwitchFace");
  }

 private:
  // The value changes before the callback is called, so the listener gets the new one: from off, a
  // tap sets on_ to true and passes true. Without a callback the switch still flips.
  void flip() {
    setState([this] { on_ = !on_; });
    if (view().onChanged) view().onChanged(on_);
  }
  bool on_ = false;
};

// Said beside the account when its tokens last only until the studio closes.
std::string notRemembered(const editor_ui::EditorLocalizations& t) {
  // Begins with its own separator because it is appended directly to the email.
  return " · " + t.settingsSignInNotRemembered();
}

class AccountState : public quillon::StateOf<AccountSettingsPanel> {
 public:
  // Without an auth there is no stream to follow, and build() works from a default account.
  void initState() override {
    if (view().auth)
      states_ = view().auth->states().listen([this](const platform::AccountState&) {
        // The reported account is ignored, since build() asks the auth for its current state; the
        // empty setState only requests that rebuild. The mounted() check drops a report that comes
        // while the state is not in the tree.
        if (mounted()) setState([] {});
      });
  }
  // The listener holds a plain pointer to this state, so the subscription must end with it; a
  // later report would otherwise reach a destroyed object.
  void dispose() override { states_.cancel(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::EditorLocalizations& t = *editor_ui::editorLocalizationsOrEnglish(context);
    platform::AuthCubit* auth = view().auth;
    const platform::AccountState account = auth ? auth->state() : platform::AccountState{};
    const bool signedIn = account.status == platform::AccountStatus::signedIn;
    const std::string title = t.settingsPlatformTitle(view().platformName);
    // Only the signedIn status offers signing out; every other status offers signing in. The
    // result of signOut() is discarded, because the panel changes when the stream reports the new
    // state. The two buttons have different keys, so they stay distinct although they share one
    // place.
    quillon::ViewRef button =
        signedIn ? std::make_shared<editor_ui::TovikButton>(
                       t.toolbarSignOut(), [auth] { (void)auth->signOut(); },
                       editor_ui::TovikButtonVariant::secondary,
                       quillon::makeValueKey(std::string("settingsSignOut")))
                 : std::make_shared<editor_ui::TovikButton>(
                       t.settingsSignIn(), view().signIn, editor_ui::TovikButtonVariant::primary,
                       quillon::makeValueKey(std::string("settingsSignIn")));
    // Signed in and remembered shows the email alone; signed in but not remembered shows the
    // email, " · " and the notice. An account without an email leaves that part empty.
    auto session = cardBlock(
        {settingRow(title,
                    signedIn ? account.email.value_or("") + (auth->remembersSignIn() ? "" : notRemembered(t))
                             : t.settingsNotSignedIn(),
                    button, colors, true, "settingsSession")},
        colors);
    // The row counts as first although a title stands above it: blockTitle already brings the gap
    // below itself, and the row then adds neither a dividing line nor more space.
    auto security =
        cardBlock({blockTitle(t.settingsSecurity(), t.settingsPasswordPlatformAccount(), "⚿", colors),
                   settingRow(t.settingsPassword(), t.settingsLastChanged3Months(),
                              secondaryButton(
                                  t.settingsChangePassword(), colors, [] {}, "settingsChangePassword"),
                              colors, true)},
                  colors);
    return panelColumn(
        {panelHead(t.toolbarAccount(), t.settingsPlatformSessionPassword(), colors), session, security});
  }

 private:
  // Set only when an auth was given; dispose() cancels it in both cases.
  base::StreamSubscription states_;
};

// The providers the tabs can choose. "All" has no value here; it is the empty optional in filter_.
enum class Provider { anthropic, openai, google, local };

// Holds the chosen tab, the auto-router flag and the model shown for each task. Changing the tab
// only redraws, while changing the router flag also tells the host.
class ModelsState : public quillon::StateOf<ModelsSettingsPanel> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::EditorLocalizations& t = *editor_ui::editorLocalizationsOrEnglish(context);
    struct Task {
      const char* key;
      std::string label;
    };
    // The title goes in first, and the task rows follow it in the same card.
    quillon::ViewList tasks{blockTitle(t.settingsDifferentModelsDifferentTasks(), "", "", colors)};
    bool first = true;
    for (const Task& task :
         {Task{"ui", t.settingsTaskUiGeneration()}, Task{"carousel", t.settingsTaskCarousel()},
          Task{"chat", t.settingsTaskChatEdit()}}) {
      // A task without an entry falls back to defaultModel_. With the starting values "chat" finds
      // "gpt-4o", while "ui" finds "claude-sonnet".
      auto assigned = assignments_.find(task.key);
      tasks.push_back(taskAssignRow(
          task.label, assigned == assignments_.end() ? defaultModel_ : assigned->second, colors, first));
      // Only the first row goes without a dividing line, so the flag is cleared after one pass.
      first = false;
    }
    // The outer lambda may capture by reference because it is used only during this build. The tap
    // handler runs later, so it copies `provider` and keeps `this` instead of referring to
    // build()'s locals.
    auto tab = [&](const std::string& label, std::optional<Provider> provider, const char* key) {
      // Two optionals are compared: an empty filter_ equals the empty provider of "All", so that
      // tab is selected at the start, and just one tab matches at a time.
      return filterTab(
          label, filter_ == provider, colors,
          [this, provider] { setState([this, provider] { filter_ = provider; }); }, key);
    };
    quillon::FlexConfig tabsRow;
    tabsRow.spacing = 8;
    tabsRow.mainAxisSize = quillon::MainAxisSize::min;
    auto tabs = std::make_shared<quillon::SingleChildScrollView>(quillon::makeView<quillon::Row>(
        quillon::ViewList{tab(t.diagnosticsAll(), std::nullopt, "settingsModels-all"),
                          tab("Anthropic", Provider::anthropic, "settingsModels-anthropic"),
                          tab("OpenAI", Provider::openai, "settingsModels-openai"),
                          tab("Google", Provider::google, "settingsModels-google"),
                          tab(t.settingsLocal(), Provider::local, "settingsModels-local")},
        tabsRow));
    // Lets the tabs scroll sideways when the panel is narrower than the five of them together.
    tabs->scrollDirection = quillon::Axis::horizontal;
    // The settings screen gives no models, so no rows follow the tabs.
    auto models = cardBlock(
        {blockTitle(t.settingsAvailableModels(), t.settingsEnableDisableModelsWorkspace(), "", colors), tabs},
        colors);
    auto router = cardBlock({settingRow(t.settingsAutoRouter(), t.settingsTovikAutomaticallyPicksOptimal(),
                                        std::make_shared<SettingsSwitch>(
                                            autoRouter_,
                                            [this](bool on) {
                                              // The switch already shows the new position by
                                              // itself; this copy keeps the panel's flag equal to
                                              // it, so a switch created anew would start from the
                                              // right value.
                                              setState([this, on] { autoRouter_ = on; });
                                              if (view().onChange) view().onChange();
                                            },
                                            quillon::makeValueKey(std::string("settingsAutoRouter"))),
                                        colors, true)},
                            colors);
    auto limits =
        cardBlock({blockTitle(t.settingsModelLimits(), t.settingsSpendMonthPerModel(), "◔", colors)}, colors);
    return panelColumn({panelHead(t.settingsModels(), t.settingsEnableModelsSetDefaults(), colors),
                        cardBlock(std::move(tasks), colors), models, router, limits,
                        byokCta(t.settingsConnectOwnApiKey(), t.settingsUseOwnProviderKeys(), colors)});
  }

 private:
  std::set<std::string> enabled_;
  std::string defaultModel_ = "claude-sonnet";
  // Keyed by the task keys listed in build(); a key spelled differently there would silently show
  // defaultModel_.
  std::map<std::string, std::string> assignments_ = {
      {"ui", "claude-sonnet"}, {"carousel", "claude-sonnet"}, {"chat", "gpt-4o"}};
  bool autoRouter_ = true;
  // Empty means no provider is chosen, which selects the "All" tab.
  std::optional<Provider> filter_;
};

// The event catalogue: a key's title and description; a key it lacks is shown as itself.
std::pair<std::string, std::string> eventTexts(const std::string& key,
                                               const editor_ui::EditorLocalizations& t) {
  // Keys are compared exactly, including case.
  if (key == "generation_done")
    return {t.settingsEventGenerationDone(), t.settingsEventGenerationDoneDetail()};
  if (key == "comments") return {t.settingsEventComments(), t.settingsEventCommentsDetail()};
  if (key == "quota") return {t.settingsEventQuota(), t.settingsEventQuotaDetail()};
  if (key == "product_news") return {t.settingsEventProductNews(), t.settingsEventProductNewsDetail()};
  // A key such as "x" gives the title "x" with an empty description, so an event that is not in
  // the catalogue still gets its row and switches.
  return {key, ""};
}

// Two things spaced evenly over the 100 px of the events' column heads.
quillon::ViewRef eventColumns(quillon::ViewRef email, quillon::ViewRef push) {
  // Used for the two headings and for each event's two switches, so both share one width and line
  // up. Two 40 px switches leave 20 px of the 100, which spaceEvenly splits into three gaps of
  // about 6.7 px.
  quillon::FlexConfig heads;
  heads.mainAxisAlignment = quillon::MainAxisAlignment::spaceEvenly;
  return quillon::makeView<quillon::SizedBox>(
      100.0, std::nullopt, quillon::makeView<quillon::Row>(quillon::ViewList{email, push}, heads));
}

// Keeps its own copy of the event settings and hands each switch a reference to one flag in it.
// The view's list is the starting point and is not written back to.
class NotificationsState : public quillon::StateOf<NotificationsSettingsPanel> {
 public:
  // Copied once, so the user's changes survive a rebuild of the parent, and a different list given
  // later is not taken over.
  void initState() override { events_ = view().events; }
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::EditorLocalizations& t = *editor_ui::editorLocalizationsOrEnglish(context);
    auto channels =
        cardBlock({blockTitle(t.settingsChannels(), t.settingsGlobalDeliveryToggles(), "✉", colors),
                   settingRow(t.settingsEmailNotifications(), t.settingsTo() + view().email,
                              channel(email_, "settingsEmailChannel"), colors, true),
                   settingRow(t.settingsBrowserPush(), t.settingsWhenTovikTabOpen(),
                              channel(push_, "settingsPushChannel"), colors, false)},
                  colors);
    // The heading row is the card's first child; with no events it is also the only one.
    quillon::ViewList events{quillon::makeView<quillon::Row>(
        quillon::ViewList{quillon::makeView<quillon::Expanded>(blockTitle(
                              t.settingsEvents(), t.settingsChooseWhichEventsReceive(), "", colors)),
                          eventColumns(style::label(t.settingsEmailColumn(), 12, colors.textMuted),
                                       style::label(t.settingsPushColumn(), 12, colors.textMuted))},
        quillon::FlexConfig{})};
    for (std::size_t i = 0; i < events_.size(); ++i) {
      // Must be a reference: the switches below write through it into events_, and a copy would be
      // gone after this pass of the loop.
      NotificationEventPref& event = events_[i];
      const auto [title, description] = eventTexts(event.key, t);
      // The event's key is part of both switch keys, so "comments" gives
      // "settingsEventEmail.comments" and "settingsEventPush.comments". Events therefore need
      // distinct keys to keep their switches apart.
      events.push_back(settingRow(title, description,
                                  eventColumns(channel(event.email, "settingsEventEmail." + event.key),
                                               channel(event.push, "settingsEventPush." + event.key)),
                                  colors, i == 0));
    }
    return panelColumn({panelHead(t.settingsNotifications(), t.settingsChooseWhatNotifiedAbout(), colors),
                        channels, cardBlock(std::move(events), colors)});
  }

 private:
  // A switch over one of this state's flags; the flag lives as long as the state.
  quillon::ViewRef channel(bool& flag, const std::string& key) {
    // Capturing the reference parameter by reference binds to the flag itself, not to the
    // parameter, so the callback stays valid after channel() returns. It does rely on the flag
    // staying in place.
    return std::make_shared<SettingsSwitch>(
        flag,
        [this, &flag](bool on) {
          // The flag is stored before onChange runs, so the host is called when the panel's state
          // is already up to date.
          setState([&flag, on] { flag = on; });
          if (view().onChange) view().onChange();
        },
        quillon::makeValueKey(key));
  }

  bool email_ = false;
  bool push_ = false;
  // Switch callbacks refer to its elements, so its size must not change while they are in use: a
  // reallocation would leave them pointing to freed memory. It is filled only in initState().
  std::vector<NotificationEventPref> events_;
};

}  // namespace settings_panel_parts

// The createState() definitions stand here because the state classes are known only to this file.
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
