/*
 * Draws the cloud corner of the top bar from whatever the account, sync and builds objects say at
 * the moment of each build. The state listens to those objects and rebuilds on a change, keeping
 * no copy of their data. Taps go the other way, through the callbacks and services in the inputs,
 * whose own changes then bring the next redraw. The sync tap is the one flow with several steps:
 * it may open the link dialog first, and it has to cope with the section being disposed while it
 * waits. The two label functions at the end depend only on their arguments.
 */
#include "editor/widgets/project/platform_toolbar_section.h"

#include "base/async/lifetime.h"
#include "base/async/stream_subscription.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/builds_controller.h"
#include "platform/client/account_model/platform_sync_state.h"
#include "platform/client/api/builds_api.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/popup_menu.h"
#include "quillon/material/text_button.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

using platform::AccountStatus;
using platform::PlatformOpPhase;
using platform::PlatformSyncErrorKind;
using quillon::makeView;
using quillon::ViewRef;
namespace style = studio_style;

using Texts = editor_ui::EditorLocalizations;

// Serves both as the face of a running icon button and as the whole section during sign-in, so a
// change of size shows in both places.
ViewRef spinner() {
  return makeView<quillon::SizedBox>(14.0, 14.0,
                                     makeView<quillon::CircularProgressIndicator>(std::nullopt, 2.0));
}

// An 18-point glyph with a tooltip; the spinner while its operation runs.
ViewRef iconButton(const std::string& glyph, std::uint32_t colour, const std::string& tooltip, bool running,
                   std::function<void()> onTap, const std::string& key) {
  // Running changes only the face. The tap handler stays as given, so a caller that wants no taps
  // meanwhile must pass an empty function.
  ViewRef face = running ? spinner() : style::label(glyph, 18, colour);
  auto padded = makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(6, 4), face);
  auto tap = std::make_shared<quillon::GestureDetector>(padded, quillon::makeValueKey(key));
  // Opaque, so that the padding round the glyph takes taps too, not just the drawn glyph.
  tap->behavior = quillon::HitTestBehavior::opaque;
  tap->onTap = std::move(onTap);
  return std::make_shared<quillon::Tooltip>(tooltip, tap);
}

// `success` a quarter of the way towards `warning`, at 90 % opacity.
std::uint32_t buildsTint(const project::TovikColors& colors) {
  // Works on one 8-bit channel at a time, in signed ints because the target may be the smaller
  // value. From 0x40 to 0x80 gives 0x40 + 0x40 / 4 = 0x50; from 0x80 to 0x40 gives 0x70.
  auto channel = [](std::uint32_t from, std::uint32_t to, int shift) {
    const int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
    return static_cast<std::uint32_t>(a + (b - a) / 4) << shift;
  };
  // The alpha of both theme colours is dropped, as only the shifts 16, 8 and 0 are mixed. 0xE6 is
  // 230 of 255, the 90 %.
  return 0xE6000000u | channel(colors.success, colors.warning, 16) |
         channel(colors.success, colors.warning, 8) | channel(colors.success, colors.warning, 0);
}

// The live half of the section. Handlers read view().inputs again when they run instead of keeping
// what build saw, and test each pointer or callback before use unless the control exists only when
// it is set.
class PlatformToolbarState : public quillon::StateOf<PlatformToolbarSection> {
 public:
  // Subscribes to whichever sources are given; each may be null, and the section then simply draws
  // without it. What is taken here must be let go in dispose, since the callback holds this.
  void initState() override {
    const auto redraw = [this] {
      // setState is for a mounted state only, so a notification that comes at another time is
      // dropped.
      if (mounted()) setState();
    };
    if (platform::PlatformAuthCubit* auth = view().inputs.auth)
      accountListening_ = auth->states().listen([redraw](const platform::AccountState&) { redraw(); });
    if (platform::BuildsController* builds = view().inputs.builds)
      buildsListening_ = builds->addListener(redraw);
    // Listening leaves the sync state as it is; the service hands it out read-only.
    if (EditorPlatformSyncService* sync = view().inputs.sync) {
      syncListening_ = const_cast<quillon::ValueListenable<platform::PlatformSyncState>&>(sync->state())
                           .addListener(redraw);
      buildTaskListening_ = sync->lastBuildTask().addListener(redraw);
    }
  }
  // Ending the lifetime tells a sync still waiting on the link dialog to stop there. Dropping the
  // subscriptions keeps later notifications from calling into a state that is gone.
  void dispose() override {
    alive_.end();
    accountListening_.cancel();
    buildsListening_.reset();
    syncListening_.reset();
    buildTaskListening_.reset();
  }

  ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const std::shared_ptr<const editor_ui::EditorLocalizations> localizations =
        editor_ui::editorLocalizationsOrEnglish(context);
    const Texts& t = *localizations;
    const PlatformToolbarInputs& inputs = view().inputs;
    // Without an account object the section counts as signed out.
    const AccountStatus status = inputs.auth ? inputs.auth->state().status : AccountStatus::signedOut;
    // With the account part hidden there is no sign-in button or spinner either: the section takes
    // no room until the user is signed in.
    if (!inputs.showAccount && status != AccountStatus::signedIn) return quillon::SizedBox::shrink();
    switch (status) {
      case AccountStatus::signingIn:
        return spinner();
      case AccountStatus::needsReauth:
        return signInButton(t.toolbarSignInAgain(), colors.warning, "toolbarSignInAgain");
      case AccountStatus::signedOut:
        return signInButton(t.toolbarSignIn(), colors.textMuted, "toolbarSignIn");
      case AccountStatus::signedIn:
        break;
    }
    return signedIn(colors, t);
  }

 private:
  ViewRef signInButton(const std::string& text, std::uint32_t colour, const std::string& key) {
    auto button =
        std::make_shared<quillon::TextButton>(style::label(text, 12, colour), quillon::makeValueKey(key));
    // The account is looked up at the press, and a press without one does nothing. The result of
    // signIn is not awaited; the new status arrives through the account listener.
    button->onPressed = [this] {
      if (platform::PlatformAuthCubit* auth = view().inputs.auth) (void)auth->signIn();
    };
    return button;
  }

  ViewRef signedIn(const project::TovikColors& colors, const Texts& t) {
    const PlatformToolbarInputs& inputs = view().inputs;
    quillon::ViewList items;
    // A missing service reads as idle, for which platformSyncLabelOf gives no line.
    const platform::PlatformSyncState syncState =
        inputs.sync ? inputs.sync->state().value() : platform::PlatformSyncState::idle();
    if (inputs.showSync && inputs.sync) {
      const bool running = syncState.phase == PlatformOpPhase::running;
      // While a sync runs the button gets an empty handler, so a second tap cannot start another
      // one on top of it.
      items.push_back(
          iconButton("⟳", colors.textMuted, t.toolbarSyncProject(), running,
                     running ? std::function<void()>() : std::function<void()>([this] { (void)sync(); }),
                     "toolbarSync"));
    }
    // Needs both: the controller says whether to spin, the callback says what to open. Unlike
    // sync, this button stays tappable while busy, so the builds can be opened during a build.
    if (inputs.builds && inputs.openBuilds) {
      const std::uint32_t tint = buildsTint(colors);
      // The fill is the same tint with its alpha replaced: the mask clears 0xE6 and 0x24 takes its
      // place, 36 of 255 or about 14 %.
      auto face = style::box(
          iconButton(
              "▦", tint, t.toolbarBuildsOfThisProject(), inputs.builds->busy(),
              [this] { view().inputs.openBuilds(context()); }, "toolbarBuilds"),
          {.fill = (tint & 0x00FFFFFFu) | 0x24000000u, .radius = 6});
      items.push_back(face);
    }
    // The last build shows whenever there is a service and a task, even with showSync off.
    if (inputs.sync)
      if (const std::optional<platform::BuildTask>& task = inputs.sync->lastBuildTask().value()) {
        const PlatformBuildLabel label = platformBuildLabelOf(*task, t.isRussian());
        const std::uint32_t colour = label.tone == PlatformBuildLabel::Tone::success   ? colors.success
                                     : label.tone == PlatformBuildLabel::Tone::warning ? colors.warning
                                                                                       : colors.textMuted;
        items.push_back(style::label(label.text, 12, colour));
      }
    // Error details can be of any length, so this line is the flexible child of the row and gives
    // way before the buttons do.
    if (inputs.showSync)
      if (const std::optional<PlatformSyncLabel> label = platformSyncLabelOf(syncState, t.isRussian()))
        items.push_back(makeView<quillon::Flexible>(
            style::label(label->text, 12, label->isError ? colors.warning : colors.textMuted)));
    if (inputs.showAccount) items.push_back(accountMenu(colors, t));
    quillon::FlexConfig config;
    config.spacing = 6;
    config.mainAxisSize = quillon::MainAxisSize::min;
    return makeView<quillon::Row>(std::move(items), config);
  }

  ViewRef accountMenu(const project::TovikColors& colors, const Texts& t) {
    platform::PlatformAuthCubit* auth = view().inputs.auth;
    const std::string email = auth ? auth->state().email.value_or("") : "";
    // History is offered for a linked project only, and only if there is a callback to open it.
    const bool linked = view().inputs.sync && view().inputs.sync->linkedProjectId().has_value();
    const bool history = linked && bool(view().inputs.openHistory);
    // The item builder may run after build has returned, when the texts behind t may be gone. It
    // therefore looks up and holds its own texts by locale name, and copies the email and the
    // flags.
    auto menu = std::make_shared<quillon::PopupMenuButton>(
        [auth, email, linked, history, texts = editor_ui::lookupEditorLocalizationsByName(t.localeName)] {
          const Texts& t = *texts;
          std::vector<quillon::PopupMenuItem> entries;
          // The heading with the current email carries an empty value, which the cast in
          // onSelected turns into null, so it can never trigger an action.
          entries.push_back({std::any(), makeView<quillon::Text>(email), 32, false});
          // Values are wrapped as std::string on purpose: a bare literal would be stored as const
          // char* and the cast in onSelected would miss it. The words must match those tested in
          // choose.
          entries.push_back(
              {std::string("link"),
               makeView<quillon::Text>(linked ? t.toolbarChangeProjectLink()
                                              : t.buildsLinkProject())});
          if (history)
            entries.push_back(
                {std::string("history"), makeView<quillon::Text>(t.versionHistory())});
          if (linked)
            entries.push_back(
                {std::string("unlink"), makeView<quillon::Text>(t.toolbarUnlinkProject())});
          // Accounts are read when the entries are made, and the current one is left out because
          // it is already the heading.
          if (auth)
            for (const std::string& other : auth->accounts())
              if (other != email)
                entries.push_back({"switch:" + other, makeView<quillon::Text>("◯ " + other)});
          entries.push_back(
              {std::string("add"), makeView<quillon::Text>(t.toolbarAddAccount())});
          entries.push_back({std::string("logout"), makeView<quillon::Text>(t.toolbarSignOut())});
          return entries;
        },
        quillon::makeValueKey("toolbarAccount"));
    menu->child = makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(6, 4),
                                             style::label("◉", 18, colors.textMuted));
    menu->tooltip = email.empty() ? t.toolbarAccount() : email;
    menu->onSelected = [this](const std::any& value) {
      if (const std::string* chosen = std::any_cast<std::string>(&value)) choose(*chosen);
    };
    return menu;
  }

  // Runs the menu entry by its value. An entry whose service or callback is absent falls through
  // every test and does nothing.
  void choose(const std::string& value) {
    platform::PlatformAuthCubit* auth = view().inputs.auth;
    // The prefix has seven characters, so "switch:ann" hands "ann" to switchAccount.
    if (value.starts_with("switch:") && auth)
      (void)auth->switchAccount(value.substr(7));
    else if (value == "link" && view().inputs.openLink)
      (void)view().inputs.openLink(context());
    else if (value == "unlink" && view().inputs.sync)
      (void)view().inputs.sync->linkProject(std::nullopt);
    else if (value == "history" && view().inputs.openHistory)
      view().inputs.openHistory(context());
    else if (value == "add" && auth)
      (void)auth->signIn();
    else if (value == "logout" && auth)
      (void)auth->signOut();
  }

  // Syncs the project, asking for a link first if it has none. The service must not be null, which
  // holds because the sync button is only built when there is one.
  base::Future<void> sync() {
    EditorPlatformSyncService* service = view().inputs.sync;
    if (!service->linkedProjectId()) {
      if (!view().inputs.openLink) co_return;
      // Taken before the wait, because afterwards this may already be destroyed and the token is
      // what can still be asked.
      const base::LifetimeToken alive = alive_.token();
      base::Future<std::optional<bool>> linked = view().inputs.openLink(context());
      const std::optional<bool> answer = co_await linked;
      // Cancel (false) and dismissal (none) both differ from true and end the sync here.
      if (answer != true || alive.ended()) co_return;
    }
    // The section may go while the sync runs; the hand-off is taken before it.
    const std::function<void(const std::string&)> published = view().inputs.onPublished;
    base::Future<std::optional<platform::RevisionSummary>> pushed = service->sync();
    const std::optional<platform::RevisionSummary> revision = co_await pushed;
    // No revision means nothing to announce. The number is preferred as the label, so revision 12
    // gives "12"; without a number the revision's id is used.
    if (revision && published)
      published(revision->revision ? std::to_string(*revision->revision) : revision->revisionId);
  }

  base::StreamSubscription accountListening_;
  quillon::ListenerHandle buildsListening_, syncListening_, buildTaskListening_;
  // Ended by dispose. Its tokens let a coroutine learn after a wait whether the state is still
  // there.
  base::Lifetime alive_;
};

}  // namespace

// Each phase but error returns from the first switch; error leaves it and is worded by kind below.
std::optional<PlatformSyncLabel> platformSyncLabelOf(const platform::PlatformSyncState& state, bool russian) {
  const std::shared_ptr<const Texts> texts = editor_ui::lookupEditorLocalizationsByName(russian ? "ru" : "en");
  const Texts& t = *texts;
  const std::string label = state.revisionLabel.value_or("");
  switch (state.phase) {
    case PlatformOpPhase::idle:
      return std::nullopt;
    case PlatformOpPhase::running:
      return PlatformSyncLabel{t.toolbarSyncing()};
    case PlatformOpPhase::done: {
      std::string text = t.buildsRevision() + label;
      // Tests that a count is present, not that it is above zero, so a sync of 0 files still names
      // them.
      if (state.fileCount) text += " · " + t.syncFiles(*state.fileCount);
      return PlatformSyncLabel{text};
    }
    case PlatformOpPhase::error:
      break;
  }
  const std::string detail = state.errorDetail.value_or("");
  // An error without a kind is treated as a server error.
  switch (state.errorKind.value_or(PlatformSyncErrorKind::server)) {
    case PlatformSyncErrorKind::notLinked:
      return PlatformSyncLabel{t.toolbarProjectNotLinked(), true};
    case PlatformSyncErrorKind::noRevision:
      return PlatformSyncLabel{t.toolbarNoRevisionsYet(), true};
    case PlatformSyncErrorKind::rateLimited:
      return PlatformSyncLabel{t.toolbarTooManyRequests(),
                               true};
    case PlatformSyncErrorKind::manifestInvalid:
      return PlatformSyncLabel{"project.json: " + detail, true};
    case PlatformSyncErrorKind::server:
      break;
  }
  // The server's own detail is shown when there is one, the general text otherwise.
  return PlatformSyncLabel{detail.empty() ? t.toolbarServerError() : detail, true};
}

// The status is compared as exact text. One not listed here is shown as it came, in the muted
// tone, so a new status still gives a line.
PlatformBuildLabel platformBuildLabelOf(const platform::BuildTask& task, bool russian) {
  const std::shared_ptr<const Texts> texts = editor_ui::lookupEditorLocalizationsByName(russian ? "ru" : "en");
  const Texts& t = *texts;
  using Tone = PlatformBuildLabel::Tone;
  if (task.status == "queued") return {t.toolbarBuildQueued(), Tone::muted};
  if (task.status == "running") return {t.toolbarBuilding(), Tone::muted};
  if (task.status == "succeeded") return {t.toolbarBuildSucceeded(), Tone::success};
  if (task.status == "failed") return {t.toolbarBuildFailed(), Tone::warning};
  return {task.status, Tone::muted};
}

std::unique_ptr<quillon::State> PlatformToolbarSection::createState() const {
  return std::make_unique<PlatformToolbarState>();
}

}  // namespace tovik::editor
