/*
 * Builds the top bar's avatar button and the popup behind it. The account state is reduced to a
 * summary, the summary yields an ordered list of entries, and each entry's string value decides
 * its label, its look and the action run when it is chosen. These strings are the contract between
 * the entry list, the label table, the row view and the runner, so a new one has to be added to
 * each that treats it specially. Listenables for the account and billing rebuild the button, and
 * the popup shows what the last build read.
 */
#include "product_ui/shell/account_menu.h"

#include <any>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/billing_controller.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "product_ui/money_format.h"
#include "product_ui/shell/auth_state_notifier.h"
#include "product_ui/shell/borrowed_listenable.h"
#include "product_ui/shell/shell_actions.h"
#include "product_ui/widgets/letter_avatar.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/material/popup_menu.h"
#include "quillon/transitions/animated_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;

std::string entryLabel(const std::string& value, const editor_ui::EditorLocalizations& texts) {
  using Texts = editor_ui::EditorLocalizations;
  // Holds pointers to member functions instead of texts, so one static table serves whichever
  // language object is passed in.
  struct Label {
    const char* value;
    std::string (Texts::*text)() const;
  };
  static const Label labels[] = {
      {"reauth", &Texts::homeSignInAgain},     {"add", &Texts::toolbarAddAccount},
      {"profile", &Texts::accountMenuProfile}, {"settings", &Texts::accountMenuSettings},
      {"signout", &Texts::toolbarSignOut},     {"signin", &Texts::settingsSignIn},
      {"signup", &Texts::accountMenuRegister}};
  for (const Label& label : labels)
    if (value == label.value) return (texts.*label.text)();
  // An unlisted value gets an empty label; "switch:" entries do not come through here, as they
  // carry the address as their label.
  return "";
}

AccountMenuEntry entry(const std::string& value, const editor_ui::EditorLocalizations& texts) {
  return {value, entryLabel(value, texts)};
}

quillon::ViewRef header(const project::TovikColors& colors, const AccountMenuSummary& summary,
                        const std::optional<PlanLine>& plan) {
  quillon::FlexConfig lines;
  lines.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  lines.spacing = 2;
  quillon::ViewList texts = {style::label(summary.displayName, 13, colors.textPrimary, true),
                             style::label(summary.status, 11, colors.textMuted)};
  // The plan needs a known account as well, so a subscription still held by the billing controller
  // is not shown to a guest.
  if (summary.known && plan)
    texts.push_back(style::label(plan->text, 11, plan->pastDue ? colors.warning : colors.primary));
  quillon::FlexConfig row;
  row.spacing = 10;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  return quillon::makeView<quillon::Row>(
      quillon::ViewList{letterAvatar(summary.initials, colors.primary, 32),
                        quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(texts, lines))},
      row);
}

quillon::ViewRef entryView(const project::TovikColors& colors, const AccountMenuEntry& item) {
  quillon::FlexConfig row;
  row.spacing = 8;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test; the 7 below is the length of "switch:".
  if (item.value.rfind("switch:", 0) == 0) {
    const std::string address = item.value.substr(7);
    // Keeps the low 24 bits of the primary colour and sets the top byte to 0xB3, 179 of 255 or
    // about 70 percent: 0xFF3366CC becomes 0xB33366CC.
    const std::uint32_t faded = (colors.primary & 0x00FFFFFFu) | (std::uint32_t(0xB3) << 24);
    return quillon::makeView<quillon::Row>(
        quillon::ViewList{letterAvatar(accountInitials(address), faded, 22),
                          quillon::makeView<quillon::Expanded>(style::label(address, 13, colors.textPrimary))},
        row);
  }
  return style::label(item.label, 13, item.value == "signout" ? colors.error : colors.textPrimary);
}

quillon::ViewRef menuButton(quillon::BuildContext& context, platform::PlatformAuthCubit& auth,
                            platform::BillingController* billing) {
  const project::TovikColors colors = project::TovikEditorTheme::of(context).colors;
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::editorLocalizationsOrEnglish(context);
  // Summary and plan are computed during the build and captured by value below, so opening the
  // popup reads neither the account nor billing again.
  const AccountMenuSummary summary = accountMenuSummary(auth.state(), auth.accounts(), *texts);
  const std::optional<PlanLine> plan = billing ? accountPlanLine(*billing, *texts) : std::nullopt;
  auto button = std::make_shared<quillon::PopupMenuButton>(
      [colors, summary, plan, texts] {
        // The header row carries an empty value, which the string cast in onSelected rejects, so
        // it can never run an action.
        std::vector<quillon::PopupMenuItem> items = {{std::any(), header(colors, summary, plan), 64, false}};
        for (const AccountMenuEntry& each : accountMenuEntries(summary, *texts))
          items.push_back({std::any(each.value), entryView(colors, each), 40});
        return items;
      },
      quillon::makeValueKey(std::string("topbar-native-account")));
  button->child = letterAvatar(summary.initials, colors.primary, 28);
  button->position = quillon::PopupMenuPosition::under;
  // The account object is held by reference and must outlive the button.
  button->onSelected = [&auth](const std::any& value) {
    if (const auto* chosen = std::any_cast<std::string>(&value)) runAccountMenuEntry(*chosen, auth);
  };
  return button;
}

}  // namespace

AccountMenuSummary accountMenuSummary(const platform::AccountState& state,
                                      const std::vector<std::string>& stored,
                                      const editor_ui::EditorLocalizations& texts) {
  AccountMenuSummary summary;
  summary.needsReauth = state.status == platform::AccountStatus::needsReauth;
  // An expired session still counts as known: the menu keeps the address, the other accounts and
  // signing out, and adds signing in again.
  summary.known = state.status == platform::AccountStatus::signedIn || summary.needsReauth;
  // The order matters: an expired session hides being offline, and being offline hides being
  // signed out, so an offline guest reads as working offline.
  if (summary.needsReauth)
    summary.status = texts.accountSessionExpired();
  else if (state.offline)
    summary.status = texts.accountWorkingOffline();
  else if (state.status != platform::AccountStatus::signedIn)
    summary.status = texts.settingsNotSignedIn();
  else
    summary.status = texts.accountOnline();
  // A known account without an email gets an empty display name, not the guest text.
  const std::string email = state.email.value_or("");
  summary.initials = summary.known ? accountInitials(email) : "?";
  summary.displayName = summary.known ? email : texts.accountGuest();
  // For a guest without an email this collects every non-empty stored address, but
  // accountMenuEntries returns its guest list without looking at them.
  for (const std::string& address : stored)
    if (address != email) summary.others.push_back(address);
  return summary;
}

std::vector<AccountMenuEntry> accountMenuEntries(const AccountMenuSummary& summary,
                                                 const editor_ui::EditorLocalizations& texts) {
  if (!summary.known) return {entry("signin", texts), entry("signup", texts), entry("settings", texts)};
  std::vector<AccountMenuEntry> entries;
  if (summary.needsReauth) entries.push_back(entry("reauth", texts));
  // With an expired session and two other accounts the list is reauth, two switch entries, add,
  // profile, settings and signout, seven in all.
  for (const std::string& address : summary.others) entries.push_back({"switch:" + address, address});
  for (const char* value : {"add", "profile", "settings", "signout"}) entries.push_back(entry(value, texts));
  return entries;
}

std::optional<PlanLine> accountPlanLine(const platform::BillingController& billing,
                                        const editor_ui::EditorLocalizations& texts) {
  const std::optional<platform::BillingSubscription>& subscription = billing.subscription();
  if (!subscription) return std::nullopt;
  PlanLine line;
  // The free plan has a localized text of its own; other plan ids are turned into names through
  // the controller's plan list.
  line.text =
      subscription->plan == "free" ? texts.accountFree() : planNameFor(billing.plans(), subscription->plan);
  line.pastDue = subscription->status == platform::BillingStatus::pastDue;
  // The payment notice is appended, so the plan name stays readable; pastDue also makes the header
  // use the warning colour.
  if (line.pastDue) line.text += std::string(" · ") + texts.accountPaymentFailed();
  return line;
}

// The results of the account calls are dropped, so the menu learns the outcome from the next
// account state. An unknown value matches no branch and does nothing. The flag given to signIn is
// true only for "signup".
void runAccountMenuEntry(const std::string& value, platform::PlatformAuthCubit& auth) {
  if (value.rfind("switch:", 0) == 0) {
    (void)auth.switchAccount(value.substr(7));
  } else if (value == "profile" || value == "settings") {
    // Profile and settings are two entries leading to the same place.
    navigateProductWindow("/settings");
  } else if (value == "signin" || value == "reauth" || value == "add") {
    (void)auth.signIn(false);
  } else if (value == "signup") {
    (void)auth.signIn(true);
  } else if (value == "signout") {
    (void)auth.signOut();
  }
}

quillon::ViewRef accountMenu(platform::PlatformAuthCubit& auth, quillon::Listenable* authStates,
                             platform::BillingController* billing) {
  // The second parameter is unused; it gives the lambda the shape AnimatedBuilder expects, and the
  // plain Builder below passes null for it.
  auto build = [&auth, billing](quillon::BuildContext& context, const quillon::ViewRef&) {
    return menuButton(context, auth, billing);
  };
  // Without account states nothing is listened to, billing included, and the button is refreshed
  // only when the tree around it rebuilds.
  if (!authStates) return quillon::makeView<quillon::Builder>([build](quillon::BuildContext& context) {
      return build(context, nullptr);
    });
  if (!billing) return quillon::makeView<quillon::AnimatedBuilder>(borrowedListenable(authStates), build);
  // The outer builder follows the account and the inner one billing, so a plan change rebuilds
  // only the inner part.
  return quillon::makeView<quillon::AnimatedBuilder>(
      borrowedListenable(authStates), [billing, build](quillon::BuildContext&, const quillon::ViewRef&) -> quillon::ViewRef {
        return quillon::makeView<quillon::AnimatedBuilder>(borrowedListenable(billing), build);
      });
}

}  // namespace tovik::product_ui
