/*
 * Draws the git window as one card over a GitSession and turns presses into calls on it. The state
 * listens to the session: a notification that arrives while the window is mounted ends in
 * setState, and build then reads everything anew and picks a body for the session's situation.
 * Text flows both ways: typing goes into the session's drafts, and a draft the session replaced is
 * written back into its field, with syncing_ set so that the write is not taken for typing. Longer
 * work is started with base::detach and read back on later builds as busy text, outcome or error.
 * Most buttons are enabled or not by the last build.
 */
#include "editor/git_window/git_window.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "editor/builders/studio_shell_style.h"
#include "editor/git_window/git_action.h"
#include "editor/git_window/git_lanes_painter.h"
#include "editor/git_window/git_picture_viewer.h"
#include "editor/git_window/git_window_parts.h"
#include "editor/services/git/git_service.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/git_window_texts.h"
#include "git/session/git_session.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/painting/image.h"
#include "quillon/rendering/render_image.h"
#include "quillon/rendering/render_wrap.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

// The lane canvas and the row box both take this height; if they differed, the lanes of one row
// would not meet those of the next.
constexpr double kHistoryRowHeight = 24;
const std::vector<std::uint32_t> kLanePalette = {0xFF6C8CFF, 0xFFE5A04B, 0xFF4FBF8F, 0xFFD46BD8, 0xFF5BC0DE};

quillon::ViewRef keyed(quillon::ViewRef view, const std::string& key) {
  return quillon::makeView<quillon::KeyedSubtree>(std::move(view), quillon::makeValueKey(key));
}

const editor_ui::GitWindowTexts& textsOf(quillon::BuildContext& context) {
  return editor_ui::gitWindowTexts(editor_ui::EditorLocalizations::maybeOf(context));
}

// An unknown kind falls through to M, so a new kind looks like a modified file until it gets a
// line here.
std::string kindLetter(const std::string& kind) {
  if (kind == "added") return "A";
  if (kind == "deleted") return "D";
  if (kind == "renamed") return "R";
  if (kind == "conflicted") return "!";
  return "M";
}

// Starts with its own separator so that it can be appended straight to an outcome, and is empty
// when no folder was left out.
std::string leftOutNote(const GitSession& session, const editor_ui::GitWindowTexts& texts) {
  const std::vector<std::string>& folders = session.leftOut();
  if (folders.empty()) return "";
  return " · " + texts.leftOut(session.leftOutNames(), folders.size());
}

// Empty when there is no outcome, and the header then adds no label. The switch has no default, so
// a compiler that checks enum switches can point at an outcome without a case.
std::string outcomeText(const GitSession& session, const editor_ui::GitWindowTexts& texts) {
  if (!session.outcome()) return "";
  const std::string& label = session.outcomeLabel();
  switch (*session.outcome()) {
    case GitOutcome::committed:
      return texts.committed(label) + leftOutNote(session, texts);
    case GitOutcome::committedAndPushed:
      return texts.committedAndPushed(label) + leftOutNote(session, texts);
    case GitOutcome::switched:
      return texts.switched(label);
    case GitOutcome::connected:
      return texts.connected(label);
    case GitOutcome::disconnected:
      return texts.disconnected;
    case GitOutcome::pushed:
      return texts.pushed(label);
    case GitOutcome::pulled:
      return texts.pulled(label);
    case GitOutcome::fetched:
      return texts.fetched(label);
    case GitOutcome::finished:
      // The finished branch has no line of its own here: the branch list shows it gone.
      return "";
  }
  return "";
}

// Holds the service by reference, so the service must outlive the window. All that changes lives
// in the state.
class GitWindow : public quillon::StatefulView {
 public:
  explicit GitWindow(GitService& service) : service(service) {}
  GitService& service;
  std::unique_ptr<quillon::State> createState() const override;
};

// Keeps what must survive a rebuild: the text controllers, the listener handles and the decoded
// pictures. The views themselves are made new by every build.
class GitWindowState : public quillon::StateOf<GitWindow> {
 public:
  void initState() override {
    GitSession& session = view().service.session();
    // The controller gets its text before its listener is attached, so the session's own draft is
    // not sent back to it as if typed.
    message_ = std::make_shared<quillon::TextEditingController>(session.message());
    branchName_ = std::make_shared<quillon::TextEditingController>("");
    connect_.url = std::make_shared<quillon::TextEditingController>("");
    connect_.token = std::make_shared<quillon::TextEditingController>("");
    // Each edit of the address goes to the session's draft, which the connect form reads for its
    // method. The guard leaves out the writes made by onSession.
    urlListener_ = connect_.url->addListener([this] {
      if (!syncing_) view().service.session().draftUrl(connect_.url->text());
    });
    // Noted at the start, so the first notification does not rewrite a field that already holds
    // this draft.
    revision_ = session.messageRevision();
    sessionListener_ = session.addListener([this] { onSession(); });
    messageListener_ = message_->addListener([this] {
      if (!syncing_) view().service.session().setMessage(message_->text());
    });
  }

  // The three callbacks capture this, and the session belongs to the service, which can live on
  // after the window; the handles must therefore be let go here.
  void dispose() override {
    sessionListener_.reset();
    messageListener_.reset();
    urlListener_.reset();
  }

  // The order of the cases matters. A missing engine comes first, since nothing else can work
  // without it. The connect form comes before the noRepo case, so it can open with or without a
  // repository. The header stands above each of them, and an error is added below whichever was
  // chosen.
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    GitSession& session = view().service.session();
    const editor_ui::GitWindowTexts& texts = textsOf(context);
    quillon::ViewList rows{header(context, session)};
    if (!session.available()) {
      rows.push_back(studio_style::paragraph(texts.noEngine, 12, colors.textSecondary));
    } else if (session.view() == "connect") {
      // Passes the member itself, not a copy, because the form's buttons read these controllers
      // when pressed.
      rows.push_back(gitConnectView(context, session, connect_));
    } else if (session.state() == GitSessionState::noRepo) {
      rows.push_back(studio_style::paragraph(texts.notUnderVersionControl, 12, colors.textSecondary));
      // Two ways out of having no repository: create one, or open the connect form, whose Connect
      // button calls attach as long as the state is still noRepo.
      quillon::FlexConfig choices;
      choices.spacing = 8;
      rows.push_back(quillon::makeView<quillon::Row>(
          quillon::ViewList{
              keyed(std::make_shared<editor_ui::TovikButton>(
                        texts.createRepository, [&session] { base::detach(session.initRepository()); }),
                    "git-init"),
              keyed(std::make_shared<editor_ui::TovikButton>(
                        texts.takeHistory, [&session] { session.openConnect(); },
                        editor_ui::TovikButtonVariant::ghost),
                    "git-attach")},
          choices));
    } else {
      rows.push_back(branchesRow(context, session));
      rows.push_back(policyRow(context, session));
      rows.push_back(gitRemoteRow(context, session));
      if (quillon::ViewRef asked = gitPendingRow(context, session)) rows.push_back(std::move(asked));
      // Either sign is enough. While one holds, the conflicts view takes the place of the changes
      // column, and the message field and the commit button go with it.
      const bool conflicted =
          session.state() == GitSessionState::conflicts || !session.conflictRows().empty();
      quillon::FlexConfig body;
      body.spacing = 16;
      body.crossAxisAlignment = quillon::CrossAxisAlignment::start;
      // The fixed height is needed: both columns hold an Expanded scroll area, which must have a
      // finite height to share out, and the card around them sets no upper limit.
      rows.push_back(quillon::makeView<quillon::SizedBox>(
          std::nullopt, 420.0,
          quillon::makeView<quillon::Row>(
              quillon::ViewList{
                  quillon::makeView<quillon::Expanded>(conflicted ? gitConflictsView(context, session)
                                                                  : changesColumn(context, session)),
                  quillon::makeView<quillon::Expanded>(historyColumn(context, session))},
              body)));
    }
    if (session.error()) {
      const std::string text = texts.error(*session.error(), session.errorDetail().value_or(""));
      rows.push_back(keyed(studio_style::paragraph(text, 12, colors.error), "git-error"));
    }
    quillon::FlexConfig column;
    column.mainAxisSize = quillon::MainAxisSize::min;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    column.spacing = 12;
    auto card = studio_style::box(quillon::makeView<quillon::Column>(std::move(rows), column),
                                  {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 12});
    card->padding = quillon::EdgeInsets::all(20);
    // Equal least and greatest width fix the card at 760; the height runs from 0 upwards and
    // follows the rows.
    card->constraints = quillon::BoxConstraints{760, 760, 0, quillon::kInfinity};
    return quillon::makeView<quillon::Center>(keyed(card, "git-window"));
  }

 private:
  // Brings the fields in line with the session first and asks for the rebuild last, so the build
  // sees both in step. A notification after the window has left the tree is dropped, as setState
  // needs a mounted state.
  void onSession() {
    if (!mounted()) return;
    GitSession& session = view().service.session();
    // The revision decides, not a comparison of texts, so other notifications leave the field
    // alone. With revision_ at 3, a session still at 3 changes nothing; at 4 its message is copied
    // in and 4 is noted.
    if (session.messageRevision() != revision_) {
      // The session replaced the draft (a commit, another branch): the field follows.
      revision_ = session.messageRevision();
      // Setting the text fires the field's listener, so the flag has to be up for the whole call;
      // otherwise the session would get its own text back as an edit.
      syncing_ = true;
      message_->setText(session.message());
      syncing_ = false;
    }
    // Runs on a change of view only, so an address being typed is not overwritten by a
    // notification in between. It runs on leaving the form too, which clears the token then as
    // well.
    if (session.view() != shownView_) {
      // The connect view opens on the session's address; a token is never shown again.
      shownView_ = session.view();
      syncing_ = true;
      connect_.url->setText(session.connectDraft().url);
      connect_.token->setText("");
      syncing_ = false;
    }
    // The closure is empty because the data lives in the session; the call only asks for a
    // rebuild.
    setState([] {});
  }

  quillon::ViewRef header(quillon::BuildContext& context, GitSession& session) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::GitWindowTexts& texts = textsOf(context);
    std::string branch = session.shownBranch();
    // An empty branch name in a repository is shown as detached; without a repository it stays
    // empty.
    if (branch.empty() && session.state() != GitSessionState::noRepo) branch = texts.detached;
    if (session.status().state != "clean") branch += texts.inProgress(session.status().state);
    // Both counts appear as soon as one is not zero: 2 ahead and 0 behind gives "↑2 ↓0".
    if (session.status().ahead > 0 || session.status().behind > 0) {
      branch += "  \u2191" + std::to_string(session.status().ahead) + " \u2193" +
                std::to_string(session.status().behind);
    }
    auto close = std::make_shared<editor_ui::TovikButton>(
        texts.close, [at = &context] { quillon::Navigator::pop(*at); }, editor_ui::TovikButtonVariant::ghost);
    quillon::FlexConfig row;
    row.spacing = 10;
    row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
    quillon::ViewList items{studio_style::label(texts.title, 15, colors.textPrimary, true),
                            keyed(studio_style::label(branch, 13, colors.primary), "git-branch")};
    // Shows the session's own name for the operation, followed by an ellipsis; it does not come
    // from the localized texts.
    if (!session.busyOp().empty())
      items.push_back(studio_style::label(session.busyOp() + "\u2026", 12, colors.textMuted));
    if (const std::string outcome = outcomeText(session, texts); !outcome.empty())
      items.push_back(keyed(studio_style::label(outcome, 12, colors.success), "git-outcome"));
    items.push_back(quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()));
    items.push_back(keyed(close, "git-close"));
    return quillon::makeView<quillon::Row>(items, row);
  }

  // The local branches, each a button that checks it out, and a field that names a new one.
  quillon::ViewRef branchesRow(quillon::BuildContext& context, GitSession& session) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const bool idle = session.busyOp().empty();
    // Empty when the status names no branch; no name then matches below, and every branch gets a
    // button.
    const std::string current = session.status().branch.value_or("");
    const editor_ui::GitWindowTexts& texts = textsOf(context);
    quillon::ViewList items{studio_style::label(texts.branches, 12, colors.textMuted, true)};
    for (const std::string& name : session.branches()) {
      // The current branch is a plain label, as there is nothing to switch to. It keeps the same
      // key pattern as the buttons.
      if (name == current) {
        items.push_back(keyed(studio_style::label(name, 12, colors.primary, true), "git-branch-" + name));
        continue;
      }
      // The name is copied into the action, because the session's list may have been replaced by
      // the time of the press.
      items.push_back(keyed(
          std::make_shared<editor_ui::TovikButton>(
              name,
              idle ? std::function<void()>([this, name] { base::detach(view().service.session().switchBranch(name)); })
                   : std::function<void()>(),
              editor_ui::TovikButtonVariant::ghost),
          "git-branch-" + name));
    }
    items.push_back(quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()));
    auto field = std::make_shared<quillon::TextField>();
    field->controller = branchName_;
    quillon::InputDecoration decoration;
    decoration.hintText = texts.newBranch;
    field->decoration = decoration;
    items.push_back(
        keyed(quillon::makeView<quillon::SizedBox>(200.0, std::nullopt, field), "git-new-branch"));
    // Whether the button works is fixed at the build, but the name is read at the press, so typing
    // needs no rebuild.
    items.push_back(keyed(
        std::make_shared<editor_ui::TovikButton>(texts.createBranch, idle ? std::function<void()>([this] {
                                                   const std::string name = branchName_->text();
                                                   // A name from which no feature branch name can be
                                                   // made is ignored, and the typed text stays in the
                                                   // field to be corrected.
                                                   if (GitSession::featureBranchName(name).empty()) return;
                                                   // Clearing the field is harmless to the call below,
                                                   // since name is already a copy of the text.
                                                   branchName_->setText("");
                                                   base::detach(view().service.session().createFeature(name));
                                                 })
                                                                          : std::function<void()>()),
        "git-create-branch"));
    quillon::FlexConfig row;
    row.spacing = 8;
    row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
    return quillon::makeView<quillon::Row>(std::move(items), row);
  }

  // The branch policy of project.json: how branches land and what a commit and a push may do.
  quillon::ViewRef policyRow(quillon::BuildContext& context, GitSession& session) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const project::GitPolicy policy = session.policy();
    const editor_ui::GitWindowTexts& texts = textsOf(context);
    quillon::ViewList items{studio_style::label(texts.policy, 12, colors.textMuted, true)};
    const std::string integration = project::gitIntegrationName(policy.integration);
    // The same word is the value given to setPolicy, the argument for the caption and the end of
    // the key. The action may keep the bare pointer, because string literals live as long as the
    // program.
    for (const char* choice : {"rebase", "merge", "squash"}) {
      const bool chosen = integration == choice;
      items.push_back(keyed(
          std::make_shared<editor_ui::TovikButton>(
              texts.integration(choice),
              [this, choice] { base::detach(view().service.session().setPolicy("integration", choice)); },
              chosen ? editor_ui::TovikButtonVariant::primary : editor_ui::TovikButtonVariant::ghost),
          std::string("git-policy-integration-") + choice));
    }
    // These names go to setPolicy as they are and also look up the caption. A switch added here
    // needs an entry in captions too, or captions.at throws during the build.
    const std::pair<const char*, bool> switches[] = {
        {"protectMain", policy.protectMain},
        {"pushOnCommit", policy.pushOnCommit},
        {"requireUpToDateBeforePush", policy.requireUpToDateBeforePush},
        {"deleteBranchOnFinish", policy.deleteBranchOnFinish}};
    const std::map<std::string, std::string> captions = {
        {"protectMain", texts.protectBranch(session.defaultBranch())},
        {"pushOnCommit", texts.pushOnCommit},
        {"requireUpToDateBeforePush", texts.pullBeforePush},
        {"deleteBranchOnFinish", texts.deleteFinishedBranches}};
    for (const auto& [key, state] : switches) {
      // Copies for the action to keep; the array of switches is gone when this call returns.
      const std::string name = key;
      const bool on = state;
      items.push_back(keyed(std::make_shared<editor_ui::TovikButton>(
                                captions.at(name) + ": " + (on ? texts.on : texts.off),
                                [this, name, on] {
                                  // Sends the opposite of the value the build saw, as text: a
                                  // switch shown as on sends "false". The caption changes only
                                  // with a later build.
                                  base::detach(
                                      view().service.session().setPolicy(name, on ? "false" : "true"));
                                },
                                editor_ui::TovikButtonVariant::ghost),
                            "git-policy-" + name));
    }
    // A wrap and not a row, because three choices and four switches with long captions may not fit
    // one line of the card.
    quillon::WrapConfig wrap;
    wrap.spacing = 6;
    wrap.runSpacing = 4;
    wrap.crossAxisAlignment = quillon::WrapCrossAlignment::center;
    return keyed(quillon::makeView<quillon::Wrap>(std::move(items), wrap), "git-policy");
  }

  quillon::ViewRef changesColumn(quillon::BuildContext& context, GitSession& session) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::GitWindowTexts& texts = textsOf(context);
    quillon::ViewList list;
    for (const GitChangeRow& change : session.changes()) {
      quillon::FlexConfig row;
      row.spacing = 8;
      // A change with an original path shows both, as in "old.txt → new.txt"; the key goes by the
      // new path alone.
      const std::string shown = change.origPath ? *change.origPath + " \u2192 " + change.path : change.path;
      list.push_back(keyed(
          quillon::makeView<quillon::Row>(
              quillon::ViewList{
                  studio_style::label(kindLetter(change.kind), 12, colors.primary, true),
                  quillon::makeView<quillon::Expanded>(studio_style::label(shown, 12, colors.textPrimary))},
              row),
          "git-change-" + change.path));
      // Null for a file without pictures, and the list then goes on with the next change.
      if (quillon::ViewRef pictures = picturesRow(context, session, change.path))
        list.push_back(std::move(pictures));
    }
    if (list.empty()) list.push_back(studio_style::label(texts.noChanges, 12, colors.textMuted));
    quillon::FlexConfig listColumn;
    listColumn.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    listColumn.spacing = 4;
    auto field = std::make_shared<quillon::TextField>();
    field->controller = message_;
    field->maxLines = 4;
    field->minLines = 2;
    quillon::InputDecoration decoration;
    decoration.hintText = texts.commitMessage;
    field->decoration = decoration;
    // Stricter than idle in the branches row: there must also be something to commit.
    const bool idle = session.busyOp().empty() && !session.changes().empty();
    // A message of blanks and line breaks counts as none: for " \n" the search finds no other
    // character and gives npos.
    const bool noMessage = message_->text().find_first_not_of(" \t\r\n") == std::string::npos;
    const bool noAuthor = !session.author().known;
    // Bright only when it can commit; pressed without a message or an author it says what is missing.
    auto commit = std::make_shared<editor_ui::TovikButton>(
        texts.commit,
        idle ? std::function<void()>([this] {
          // Read at the press: typing the message does not rebuild the window.
          const bool lacking = message_->text().find_first_not_of(" \t\r\n") == std::string::npos ||
                               !view().service.session().author().known;
          if (lacking) {
            // Rebuilds so that the lines at the foot of the column can say what is missing;
            // nothing is committed.
            setState([this] { commitAsked_ = true; });
            return;
          }
          // Lowered before the commit starts: once the session empties the draft, the message is
          // missing again, and a flag still up would bring the complaint back right after a
          // successful commit.
          commitAsked_ = false;
          base::detach(view().service.session().commit(message_->text()));
        })
             : std::function<void()>(),
        idle && !noMessage && !noAuthor ? editor_ui::TovikButtonVariant::primary
                                        : editor_ui::TovikButtonVariant::secondary);
    quillon::FlexConfig column;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    column.spacing = 8;
    quillon::ViewList items{
        studio_style::label(texts.changesCount(session.changeCount()), 12, colors.textMuted, true),
        quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::SingleChildScrollView>(
            quillon::makeView<quillon::Column>(std::move(list), listColumn))),
        keyed(field, "git-message")};
    if (session.messageFallback().kind != git::CommitFallbackKind::none) {
      items.push_back(
          keyed(studio_style::paragraph(texts.plainMessage(git::commitFallbackKindName(session.messageFallback().kind),
                                                            session.messageFallback().backend,
                                                            session.messageFallback().detail), 11, colors.textMuted),
                "git-message-note"));
    }
    // Both buttons stay in the row at all times; when one cannot act it is given an empty action,
    // so the layout does not jump.
    quillon::FlexConfig buttons;
    buttons.spacing = 8;
    items.push_back(quillon::makeView<quillon::Row>(
        quillon::ViewList{keyed(proposeButton(session, texts), "git-generate"), keyed(commit, "git-commit")},
        buttons));
    // Each line tests its own lack as well as the flag, so both can show together, and each goes
    // at the next build after its lack is mended.
    if (commitAsked_ && noMessage)
      items.push_back(keyed(studio_style::paragraph(texts.whyNoMessage, 12, colors.textPrimary), "git-why-message"));
    if (commitAsked_ && noAuthor)
      items.push_back(keyed(studio_style::paragraph(texts.whyNoAuthor, 12, colors.textPrimary), "git-why-author"));
    return quillon::makeView<quillon::Column>(std::move(items), column);
  }

  // A changed screen before and after the change and the pixels that differ, with their share.
  quillon::ViewRef picturesRow(quillon::BuildContext& context, GitSession& session, const std::string& path) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::GitWindowTexts& texts = textsOf(context);
    const std::string state = session.pictureStateOf(path);
    if (state == "rendering" || state == "unavailable") {
      return keyed(studio_style::label(state == "rendering" ? texts.drawingScreens : texts.noPicture, 11,
                                       colors.textMuted),
                   "git-picture-" + path);
    }
    // The result is the session's own and is only read during this build; what the tap needs later
    // is copied into the gallery.
    const SnapshotDiffResult* result = session.pictureOf(path);
    if (state != "ready" || !result) return nullptr;
    // Rounded to a whole percent for the text only. A ratio of 0.004 reads as 0, yet its label
    // still gets the primary colour, because that test looks at the ratio itself.
    const long percent = std::lround(result->ratio * 100);
    quillon::ViewList cells;
    // A tap on a picture shows the three full size, from the one tapped.
    GitGallery gallery;
    // The order must match the loop below, whose counter is used as the position in this list.
    gallery.pictures = {{result->before, path + " · " + texts.before},
                        {result->after, path + " · " + texts.after},
                        {result->diff, path + " · " + texts.diff}};
    int index = 0;
    for (const auto& [name, caption, key] :
         {std::tuple<const char*, std::string, std::string>{"before", texts.before, result->before},
          {"after", texts.after, result->after},
          {"diff", texts.diff, result->diff}}) {
      // Counted before a missing picture is skipped, so positions still match the gallery: with no
      // picture for before, a tap on after still starts at 1.
      const int at = index++;
      quillon::ViewRef picture = thumbnail(session, key);
      if (!picture) continue;
      quillon::FlexConfig column;
      column.spacing = 2;
      auto tap = std::make_shared<quillon::GestureDetector>(quillon::makeView<quillon::Column>(
          quillon::ViewList{picture, studio_style::label(caption, 10, colors.textMuted)}, column));
      // The action owns its gallery, since the local one is gone by the tap. A captured copy is
      // const inside the lambda, so the start is set on a second copy.
      tap->onTap = [this, gallery, at] {
        GitGallery from = gallery;
        from.start = at;
        if (mounted()) showGitGallery(this->context(), view().service.session(), from);
      };
      cells.push_back(keyed(tap, std::string("git-picture-") + name + "-" + path));
    }
    cells.push_back(keyed(studio_style::label(texts.percentChanged(percent), 11,
                                              result->ratio > 0 ? colors.primary : colors.textMuted),
                          "git-picture-percent-" + path));
    quillon::FlexConfig row;
    row.spacing = 8;
    row.crossAxisAlignment = quillon::CrossAxisAlignment::end;
    return keyed(quillon::makeView<quillon::Row>(std::move(cells), row), "git-picture-" + path);
  }

  // Decodes a snapshot once and then serves it from decoded_, as build asks for it again at every
  // rebuild. Null when the bytes are missing or cannot be decoded, and the caller leaves that cell
  // out.
  quillon::ViewRef thumbnail(GitSession& session, const std::string& key) {
    auto found = decoded_.find(key);
    if (found == decoded_.end()) {
      // Keeps the cache to 48 pictures by emptying it whole; those still on show are decoded again
      // at the next build. This leaves found unusable, so it is set anew from emplace below.
      if (decoded_.size() >= 48) decoded_.clear();
      const std::optional<std::vector<std::uint8_t>> bytes = session.snapshotBytes(key);
      std::optional<quillon::Image> image = bytes ? quillon::decodeImage(*bytes) : std::nullopt;
      // A failure is not remembered, so the next build tries again and a snapshot that turns up
      // later will show.
      if (!image) return nullptr;
      found = decoded_.emplace(key, *image).first;
    }
    // Contain keeps the picture's proportions inside this box, so an image of another shape leaves
    // part of it empty.
    quillon::ImageConfig config;
    config.width = 78;
    config.height = 169;
    config.fit = quillon::BoxFit::contain;
    return quillon::makeView<quillon::RawImage>(found->second, config);
  }

  // Writes a message for the changes into the field, the typed text serving as its note.
  quillon::ViewRef proposeButton(GitSession& session, const editor_ui::GitWindowTexts& texts) {
    // Goes by generating and the presence of changes, not by busyOp; a second request cannot be
    // pressed for while the button reads as writing.
    const bool canPropose = !session.generating() && !session.changes().empty();
    return std::make_shared<editor_ui::TovikButton>(
        session.generating() ? texts.writing : texts.proposeMessage,
        canPropose
            ? std::function<void()>([this] { base::detach(view().service.session().generateMessage()); })
            : std::function<void()>(),
        editor_ui::TovikButtonVariant::ghost);
  }

  // Turns each graph row into a line of fixed height: the lanes, any refs, the summary and a short
  // commit id. The graph is already laid out by the session; nothing is sorted or placed here.
  quillon::ViewRef historyColumn(quillon::BuildContext& context, GitSession& session) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::GitWindowTexts& texts = textsOf(context);
    quillon::ViewList list;
    int index = 0;
    for (const git::GitGraphRow& row : session.graph()) {
      GitLanesPainter::Look look{.colors = kLanePalette, .mainColor = colors.primary};
      // The canvas is as wide as the row's own column count, so 3 columns take three lane widths
      // and the text begins after them.
      auto lanes = quillon::makeView<quillon::CustomPaint>(
          std::make_shared<GitLanesPainter>(row.lane, row.edges, row.incoming, row.columns, row.mainLane,
                                            look),
          nullptr, quillon::Size{row.columns * look.laneWidth, kHistoryRowHeight});
      quillon::FlexConfig line;
      line.spacing = 6;
      line.crossAxisAlignment = quillon::CrossAxisAlignment::center;
      std::string refs;
      // Joins the names with a comma between them and none in front: "main" and "dev" become
      // "main, dev".
      for (const std::string& ref : row.commit.refs) refs += (refs.empty() ? "" : ", ") + ref;
      quillon::ViewList cells{lanes};
      if (!refs.empty()) cells.push_back(studio_style::label(refs, 11, colors.primary, true));
      cells.push_back(quillon::makeView<quillon::Expanded>(
          studio_style::label(row.commit.summary, 12, colors.textPrimary)));
      // An id shorter than seven characters is shown whole, since substr stops at the end of the
      // string.
      cells.push_back(studio_style::label(row.commit.oid.substr(0, 7), 11, colors.textMuted));
      // The key numbers the place in the list and not the commit, so after a new commit the same
      // key can stand for another one.
      list.push_back(keyed(quillon::makeView<quillon::SizedBox>(std::nullopt, kHistoryRowHeight,
                                                                quillon::makeView<quillon::Row>(cells, line)),
                           "git-history-" + std::to_string(index++)));
    }
    if (list.empty()) list.push_back(studio_style::label(texts.noCommitsYet, 12, colors.textMuted));
    quillon::FlexConfig column;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    // Only the list scrolls; the title stays in place above it.
    return quillon::makeView<quillon::Column>(
        quillon::ViewList{studio_style::label(texts.history, 12, colors.textMuted, true),
                          quillon::makeView<quillon::Expanded>(
                              keyed(quillon::makeView<quillon::SingleChildScrollView>(
                                        quillon::makeView<quillon::Column>(std::move(list), column)),
                                    "git-graph"))},
        column);
  }

  // Mirrors the session's message draft in both directions; the session keeps the draft when the
  // window closes.
  std::shared_ptr<quillon::TextEditingController> message_;
  // Known to this window alone until the create button passes it on.
  std::shared_ptr<quillon::TextEditingController> branchName_;
  // The message revision last copied into the field.
  int revision_ = 0;
  // Up only while onSession writes into the fields; their listeners ignore changes during that
  // time.
  bool syncing_ = false;
  // Commit was pressed while it lacked a message or an author: the window says which.
  bool commitAsked_ = false;
  // Each handle stands for a callback that captures this; they are set in initState and let go in
  // dispose.
  quillon::ListenerHandle sessionListener_;
  quillon::ListenerHandle messageListener_;
  quillon::ListenerHandle urlListener_;
  // The form's actions refer to this member, so it must stay in place as long as the state lives.
  GitConnectFields connect_;
  // The session view the connect fields were last set for. Starting from "main" makes a
  // notification in the connect view count as a change and fill the address.
  std::string shownView_ = "main";
  // Decoded pictures by key; keys name their content, so an entry never goes stale.
  std::map<std::string, quillon::Image> decoded_;
};

std::unique_ptr<quillon::State> GitWindow::createState() const { return std::make_unique<GitWindowState>(); }

}  // namespace

// The one way in from outside, as the view and its state are hidden in the unnamed namespace.
quillon::ViewRef nativeGitWindow(GitService& service) { return quillon::makeView<GitWindow>(service); }

}  // namespace tovik::editor
