/*
 * Builds the view of a stopped pull or integration from the session's conflict rows: a title, one
 * card per row in a scroll view, and a bottom line to abort or continue. Nothing is stored here,
 * so whether the session is busy and which rows are resolved is read at build time, and a change
 * shows only after another build. Buttons start session operations through their callbacks; one
 * whose step is not allowed now gets an empty callback instead.
 */
#include <functional>

#include "editor/builders/studio_shell_style.h"
#include "editor/git_window/git_window_parts.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/git_window_texts.h"
#include "git/session/git_session.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

using Action = std::function<void()>;
constexpr size_t kSideChars = 160;

// A side of exactly 160 is returned whole; at 161 the first 160 stay and an ellipsis is added, so
// a large region cannot fill the card.
std::string shortened(const std::string& text) {
  return text.size() <= kSideChars ? text : text.substr(0, kSideChars) + "\u2026";
}

quillon::ViewRef conflictButton(
    const std::string& text, Action action, const std::string& key,
    editor_ui::TovikButtonVariant variant = editor_ui::TovikButtonVariant::secondary) {
  return keyedGitView(std::make_shared<editor_ui::TovikButton>(text, std::move(action), variant), key);
}

quillon::ViewRef line(quillon::ViewList items) {
  quillon::FlexConfig config;
  config.spacing = 8;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  return quillon::makeView<quillon::Row>(std::move(items), config);
}

// Any kind other than the two deletions counts as changed on both sides, so a new kind would be
// shown that way too.
std::string kindText(const std::string& kind, const editor_ui::GitWindowTexts& texts) {
  if (kind == "deletedByUs") return texts.deletedHere;
  if (kind == "deletedByThem") return texts.deletedThere;
  return texts.changedBoth;
}

quillon::ViewRef conflictCard(quillon::BuildContext& context, GitSession& session,
                              const GitConflictRow& row) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::GitWindowTexts& texts = editor_ui::gitWindowTexts(editor_ui::EditorLocalizations::maybeOf(context));
  const bool idle = session.busyOp().empty();
  // Drops the callback while an operation runs, so the card's buttons carry nothing to start a
  // second one. The busy state is the one captured at build.
  auto when = [idle](Action action) { return idle ? std::move(action) : Action(); };
  // The callbacks may run after row is gone, so they hold their own copy of the path. The session
  // is held by reference and has to outlive them.
  const std::string path = row.path;
  quillon::ViewList head{
      studio_style::label(row.resolved ? "\u2713" : "!", 12, row.resolved ? colors.success : colors.error,
                          true),
      quillon::makeView<quillon::Expanded>(studio_style::label(path, 12, colors.textPrimary, true)),
      studio_style::label(row.resolved ? texts.resolved : kindText(row.kind, texts), 11, colors.textMuted)};
  quillon::ViewList parts{line(std::move(head))};
  if (!row.resolved) {
    for (const project::ConflictRegion& region : row.regions) {
      parts.push_back(studio_style::paragraph(texts.mine(shortened(region.ours)), 11, colors.textSecondary));
      parts.push_back(
          studio_style::paragraph(texts.theirs(shortened(region.theirs)), 11, colors.textSecondary));
    }
    quillon::ViewList actions{
        conflictButton(texts.keepMine, when([&session, path] { base::detach(session.resolveMine(path)); }),
                       "git-mine-" + path),
        conflictButton(texts.takeTheirs, when([&session, path] { base::detach(session.resolveTheirs(path)); }),
                       "git-theirs-" + path)};
    if (row.proposal) {
      const project::ConflictProposal& proposal = *row.proposal;
      // An incomplete proposal reports how many conflicts it lists; a complete one reports 0
      // whatever the list holds.
      const std::string summary =
          texts.keysSummary(std::size_t(proposal.oursChanged), std::size_t(proposal.theirsChanged),
                            proposal.isComplete() ? 0 : proposal.conflicts.size());
      // An incomplete proposal still shows this button, but without a callback: two conditions
      // apply here, where the helper above tests only for idle.
      actions.push_back(conflictButton(texts.mergeKeys,
                                       proposal.isComplete() && idle
                                           ? Action([&session, path] { base::detach(session.applyProposal(path)); })
                                           : Action(),
                                       "git-proposal-" + path, editor_ui::TovikButtonVariant::primary));
      parts.push_back(line(std::move(actions)));
      // On a line of its own, where it wraps instead of being cut beside the buttons.
      parts.push_back(
          keyedGitView(studio_style::paragraph(summary, 11, colors.textMuted), "git-keys-" + path));
    } else {
      parts.push_back(line(std::move(actions)));
    }
  }
  quillon::FlexConfig column;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  column.spacing = 4;
  auto card = studio_style::box(quillon::makeView<quillon::Column>(std::move(parts), column),
                                {.outline = colors.border, .radius = 8});
  card->padding = quillon::EdgeInsets::all(8);
  return keyedGitView(card, "git-conflict-" + path);
}

}  // namespace

quillon::ViewRef gitConflictsView(quillon::BuildContext& context, GitSession& session) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::GitWindowTexts& texts = editor_ui::gitWindowTexts(editor_ui::EditorLocalizations::maybeOf(context));
  const bool idle = session.busyOp().empty();
  quillon::ViewList cards;
  for (const GitConflictRow& row : session.conflictRows())
    cards.push_back(conflictCard(context, session, row));
  // With no rows a reading notice takes the place of the cards. A resolved row still gets a card,
  // so it does not lead here.
  if (cards.empty())
    cards.push_back(studio_style::label(texts.readingConflicts, 12, colors.textMuted));
  quillon::FlexConfig list;
  list.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  list.spacing = 6;
  // Only "pull" names a pull; any other source, an empty one included, is titled as a stopped
  // integration.
  const std::string title = session.conflictSource() == "pull" ? texts.pullStopped : texts.integrationStopped;
  quillon::FlexConfig column;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  column.spacing = 8;
  // The scroll view takes the height left between title and button line, so a long list does not
  // push the buttons out. Abort only needs an idle session and goes through askAbort; continue
  // also needs conflictsResolved to hold.
  return keyedGitView(
      quillon::makeView<quillon::Column>(
          quillon::ViewList{
              studio_style::label(title, 12, colors.error, true),
              quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::SingleChildScrollView>(
                  quillon::makeView<quillon::Column>(std::move(cards), list))),
              line({conflictButton(texts.abort, idle ? Action([&session] { session.askAbort(); }) : Action(),
                                   "git-abort", editor_ui::TovikButtonVariant::ghost),
                    quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()),
                    conflictButton(texts.continueLabel,
                                   idle && session.conflictsResolved()
                                       ? Action([&session] { base::detach(session.continueIntegration()); })
                                       : Action(),
                                   "git-continue", editor_ui::TovikButtonVariant::primary)})},
          column),
      "git-conflicts");
}

}  // namespace tovik::editor
