/*
 * Builds the problems panel, a header of badges and buttons over a lazily built list, and runs the
 * actions its rows start. The panel's state holds only the severity filter; each build derives
 * badges, groups and rows from the widget's issues again. Issue rows and the fix-all button have
 * states of their own, so a busy one rebuilds itself and not the panel. Their asynchronous actions
 * go through runWhileIdle with a shared busy flag that can outlive the state, and a lifetime token
 * ended in dispose keeps a late finish from touching a state that is gone.
 */
#include "editor/widgets/diagnostics_panel/diagnostics_panel_widget.h"

#include <any>

#include "base/async/lifetime.h"
#include "editor/widgets/diagnostics_panel/ignore_reason_dialog.h"
#include "editor/widgets/diagnostics_panel/problems_filter.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

using analysis::DiagnosticSeverity;

// The panel is handed its locale by its host.
std::shared_ptr<const editor_ui::EditorLocalizations> problemsTexts(const std::string& locale) {
  // Searching backwards from position 0 can match only at the start, so "ru_RU" picks Russian and
  // "en" or an empty locale picks English.
  return editor_ui::lookupEditorLocalizationsByName(locale.rfind("ru", 0) == 0 ? "ru" : "en");
}

// Falls back to the dark colours when the context has no editor theme, so the panel can be built
// without one.
project::TovikColors problemsColors(quillon::BuildContext& context) {
  const auto* theme = project::TovikEditorTheme::maybeOf(context);
  return theme ? theme->colors : project::TovikColors::dark;
}

// Hints leave the switch and share the muted colour below, which also gives a value outside the
// enum a defined result.
quillon::Color problemsSeverityColor(DiagnosticSeverity severity, const project::TovikColors& colors) {
  switch (severity) {
    case DiagnosticSeverity::error: return quillon::Color(colors.error);
    case DiagnosticSeverity::warning: return quillon::Color(colors.warning);
    case DiagnosticSeverity::info: return quillon::Color(colors.primary);
    case DiagnosticSeverity::hint: break;
  }
  return quillon::Color(colors.textMuted);
}

// No icon font is installed: the severities show as glyphs.
const char* problemsSeverityGlyph(DiagnosticSeverity severity) {
  switch (severity) {
    case DiagnosticSeverity::error: return "✖";
    case DiagnosticSeverity::warning: return "▲";
    default: return "ℹ";
  }
}

// Every label stays on a single line and ends in an ellipsis when cut, so a long message or path
// does not make its row taller.
quillon::ViewRef problemsText(const std::string& text, quillon::Color color, double size = 12, int weight = 400) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = color;
  style.fontWeight = quillon::FontWeight{weight};
  auto label = std::make_shared<quillon::Text>(text, style);
  label->maxLines = 1;
  label->softWrap = false;
  label->overflow = quillon::TextOverflow::ellipsis;
  return label;
}

// Opaque hit testing makes the padding and gaps inside the child tappable too, not just its
// painted parts. Without the click cursor the gesture is returned bare and no mouse region is
// added.
quillon::ViewRef problemsTappable(quillon::ViewRef child, std::function<void()> onTap, bool clickCursor = true) {
  auto gesture = std::make_shared<quillon::GestureDetector>(std::move(child));
  gesture->behavior = quillon::HitTestBehavior::opaque;
  gesture->onTap = std::move(onTap);
  if (!clickCursor) return gesture;
  auto region = std::make_shared<quillon::MouseRegion>(gesture);
  region->cursor = quillon::SystemMouseCursor::click;
  return region;
}

quillon::ViewRef problemsSpinner() {
  return quillon::makeView<quillon::SizedBox>(10.0, 10.0,
                                              quillon::makeView<quillon::CircularProgressIndicator>(std::nullopt, 1.5));
}

// Outlined buttons have a border and no fill, the others a fill and no border. While busy, the
// label gives way to a spinner.
quillon::ViewRef problemsFixButton(const std::string& label, bool busy, bool outlined, const project::TovikColors& colors,
                                   std::function<void()> onTap) {
  quillon::BoxDecoration decoration;
  decoration.borderRadius = quillon::BorderRadius::circular(3);
  if (outlined) {
    decoration.border = quillon::Border::all(quillon::BorderSide{quillon::Color(colors.border)});
  } else {
    decoration.color = quillon::Color(0xFFE8821B);
  }
  quillon::ViewRef content =
      busy ? problemsSpinner()
           : problemsText(label, outlined ? quillon::Color(colors.textSecondary) : quillon::Color(0xFFFFFFFF), 11);
  auto box = quillon::makeView<quillon::DecoratedBox>(
      decoration, quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(6, 2), content));
  // A busy button gets an empty handler and loses the click cursor, so a second tap does not start
  // its action again.
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(6, 0, 0, 0),
                                             problemsTappable(box, busy ? std::function<void()>() : std::move(onTap), !busy));
}

// The panel's locale and actions without its issues: a row that carried them all would copy a
// long document's tens of thousands of issues once for each of its rows.
DiagnosticsPanelWidget panelSettings(const DiagnosticsPanelWidget& panel) {
  // Starts with no issues and copies the rest field by field. A callback added to the panel widget
  // must be copied here as well, or the rows will find it empty and do nothing.
  DiagnosticsPanelWidget settings({});
  settings.locale = panel.locale;
  settings.onOpen = panel.onOpen;
  settings.onClose = panel.onClose;
  settings.onFix = panel.onFix;
  settings.onFixAll = panel.onFixAll;
  settings.onIgnore = panel.onIgnore;
  settings.onReveal = panel.onReveal;
  return settings;
}

// One issue row: its own busy flag, shared by the fix and the ignore action.
class IssueTileView : public quillon::StatefulView {
 public:
  // The pointer is only read during construction: the row keeps its own copy of the settings,
  // because its actions run later, when that panel view may have been replaced.
  IssueTileView(analysis::TovikIssue issue, const DiagnosticsPanelWidget* panel, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), issue(std::move(issue)), panel(panelSettings(*panel)) {}
  analysis::TovikIssue issue;
  // The panel's settings when the row was built, without its issues.
  DiagnosticsPanelWidget panel;
  std::unique_ptr<quillon::State> createState() const override;
};

class IssueTileState : public quillon::StateOf<IssueTileView> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const project::TovikColors colors = problemsColors(context);
    const analysis::TovikIssue& issue = view().issue;
    const auto texts = problemsTexts(view().panel.locale);
    const editor_ui::EditorLocalizations& t = *texts;
    quillon::ViewList actions{problemsText(problemLocationText(issue), quillon::Color(colors.textMuted), 11)};
    // Fix and ignore both draw from the same flag, so running either one turns both buttons into
    // spinners.
    if (problemIsFixable(issue))
      actions.push_back(
          problemsFixButton(t.diagnosticsFix(), *busy_, false, colors, [this] { (void)fix(); }));
    // Revealing changes no busy state and is not held back by it, so this button still works
    // during a running fix.
    if (problemIsRevealable(issue))
      actions.push_back(problemsFixButton(t.diagnosticsData(), false, false, colors, [this] {
        // The callback and the issue are read from the view at the tap, not captured at build.
        if (view().panel.onReveal) view().panel.onReveal(view().issue);
      }));
    actions.push_back(
        problemsFixButton(t.diagnosticsIgnore(), *busy_, true, colors, [this] { (void)ignore(); }));
    quillon::FlexConfig start;
    start.crossAxisAlignment = quillon::CrossAxisAlignment::start;
    start.mainAxisSize = quillon::MainAxisSize::min;
    auto body = quillon::makeView<quillon::Column>(
        quillon::ViewList{problemsText(problemMessage(issue, view().panel.locale), quillon::Color(colors.textPrimary)),
                          quillon::makeView<quillon::Row>(actions)},
        start);
    auto row = quillon::makeView<quillon::Row>(quillon::ViewList{
        problemsText(problemsSeverityGlyph(issue.severity), problemsSeverityColor(issue.severity, colors)),
        quillon::makeView<quillon::SizedBox>(6.0, 0.0), quillon::makeView<quillon::Expanded>(body)});
    // A tap anywhere on the row opens the issue, with the cursor left unchanged. The left inset of
    // 24 sets the row in under its file's heading, which starts at 8.
    return problemsTappable(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(24, 3, 8, 3), row),
                            [this] {
                              if (view().panel.onOpen) view().panel.onOpen(view().issue);
                            },
                            false);
  }

  // Ends the tokens held by running actions. The actions themselves go on; they only stop reaching
  // back into this state.
  void dispose() override { alive_.end(); }

  // Callback and issue are copied into the action, because the row may be rebuilt with another
  // issue, or disposed, before the fix ends.
  base::Future<void> fix() {
    if (!view().panel.onFix) return base::makeReadyFuture();
    auto onFix = view().panel.onFix;
    analysis::TovikIssue issue = view().issue;
    return runWhileIdle(busy_, changed(), [onFix, issue] { return onFix(issue); });
  }

  // Asks for a reason, then runs the panel's ignore with it. The flag is only tested here and
  // stays clear while the dialog is open; runWhileIdle tests it again afterwards, so a fix started
  // in between keeps the ignore from running.
  base::Future<void> ignore() {
    if (*busy_) co_return;
    // Taken before the first await: afterwards this state may be destroyed, and only a token held
    // by the coroutine can tell.
    const base::LifetimeToken alive = alive_.token();
    const auto texts = problemsTexts(view().panel.locale);
    // Builders are named before their awaits: g++ 12 destroys a lambda temporary inside a
    // co_await expression twice.
    std::function<quillon::ViewRef(quillon::BuildContext&)> dialog = [texts](quillon::BuildContext&) {
      return quillon::ViewRef(quillon::makeView<IgnoreReasonDialog>(ignoreReasonDialogTexts(*texts)));
    };
    base::Future<std::any> asked = quillon::showDialog(context(), std::move(dialog));
    const std::any result = co_await asked;
    // The pointer form of any_cast gives null instead of throwing when the result holds no
    // decision, as after Cancel.
    const auto* decision = std::any_cast<IgnoreDecision>(&result);
    // The token must be tested first: view() belongs to the state and may be read only while the
    // state is alive. An empty reason does not stop here, since it is a valid decision.
    if (alive.ended() || !decision || !view().panel.onIgnore) co_return;
    auto onIgnore = view().panel.onIgnore;
    analysis::TovikIssue issue = view().issue;
    std::string reason = decision->reason;
    std::function<base::Future<void>()> action = [onIgnore, issue, reason] { return onIgnore(issue, reason); };
    base::Future<void> running = runWhileIdle(busy_, changed(), std::move(action));
    co_await running;
  }

 private:
  // The flag is changed outside setState, so the callback passes an empty change and only asks for
  // a rebuild that reads the flag again.
  std::function<void()> changed() {
    const base::LifetimeToken alive = alive_.token();
    return [this, alive] {
      // The order matters: mounted() is a member call on this, which may no longer exist once the
      // token has ended.
      if (alive.alive() && mounted()) setState([] {});
    };
  }

  // Shared with the running action, which clears it at its end, possibly after this state is gone.
  std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> IssueTileView::createState() const { return std::make_unique<IssueTileState>(); }

// "Fix all (N)", busy while its fix runs.
class FixAllButtonView : public quillon::StatefulView {
 public:
  // Copies the whole panel with its issues, which the fix needs. The panel builds at most one such
  // button, so this does not multiply as it would for rows.
  FixAllButtonView(std::string label, const DiagnosticsPanelWidget* panel) : label(std::move(label)), panel(*panel) {}
  std::string label;
  DiagnosticsPanelWidget panel;
  std::unique_ptr<quillon::State> createState() const override;
};

class FixAllButtonState : public quillon::StateOf<FixAllButtonView> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const project::TovikColors colors = problemsColors(context);
    return problemsFixButton(view().label, *busy_, false, colors, [this] {
      if (!view().panel.onFixAll) return;
      auto onFixAll = view().panel.onFixAll;
      // All the panel's issues are passed, including those the filter hides and those that are not
      // fixable, so the callback has to choose among them. The number in the label counts only the
      // fixable ones.
      auto issues = view().panel.issues;
      const base::LifetimeToken alive = alive_.token();
      (void)runWhileIdle(
          busy_,
          [this, alive] {
            // Token before mounted(), for the same reason as in an issue row: this may be gone by
            // then.
            if (alive.alive() && mounted()) setState([] {});
          },
          [onFixAll, issues] { return onFixAll(issues); });
    });
  }
  void dispose() override { alive_.end(); }

 private:
  std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> FixAllButtonView::createState() const { return std::make_unique<FixAllButtonState>(); }

class DiagnosticsPanelState : public quillon::StateOf<DiagnosticsPanelWidget> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const project::TovikColors colors = problemsColors(context);
    const auto texts = problemsTexts(view().locale);
    const editor_ui::EditorLocalizations& t = *texts;
    quillon::ViewList header{quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::symmetric(8, 0),
        problemsText(t.toolProblems(), quillon::Color(colors.textPrimary), 12, 600))};
    // Badges are counted over all issues and not the filtered list; the filter is passed along for
    // how they are drawn.
    for (const ProblemsBadge& badge : problemsBadges(view().issues, filter_)) {
      if (badge.visible()) header.push_back(badgeView_(badge, colors));
    }
    // The button that shows all severities appears only while a filter is set, which also makes
    // reading *filter_ valid in its handler.
    if (filter_) {
      quillon::BoxDecoration outline;
      outline.border = quillon::Border::all(quillon::BorderSide{quillon::Color(colors.border)});
      outline.borderRadius = quillon::BorderRadius::circular(3);
      // Toggles the active severity against itself, the same call that a tap on its badge makes.
      header.push_back(problemsTappable(
          quillon::makeView<quillon::DecoratedBox>(
              outline, quillon::makeView<quillon::Padding>(
                           quillon::EdgeInsets::symmetric(6, 1),
                           problemsText(t.diagnosticsAll(), quillon::Color(colors.textSecondary), 11))),
          [this] { setState([this] { filter_ = problemsToggled(filter_, *filter_); }); }));
    }
    // Takes up the free width, so what follows sits at the right end of the header.
    header.push_back(quillon::spacer());
    // Counted without the filter: with errors selected, a fixable warning still keeps the fix-all
    // button in place.
    const int fixable = problemsFixableCount(view().issues);
    if (fixable > 0)
      header.push_back(quillon::makeView<FixAllButtonView>(t.diagnosticsFixAll(fixable), &view()));
    header.push_back(problemsTappable(
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(8, 0), problemsText("✕", quillon::Color(colors.textMuted))),
        [this] {
          if (view().onClose) view().onClose();
        }));

    const std::vector<analysis::TovikIssue> shown = problemsShown(view().issues, filter_);
    quillon::ViewRef body;
    if (shown.empty()) {
      // Tells an empty panel from an empty selection: two warnings under a filter on errors leave
      // nothing shown although issues exist, so the second text is used.
      const std::string empty =
          view().issues.empty() ? t.diagnosticsNoProblems() : t.diagnosticsNothingMatches();
      body = quillon::makeView<quillon::Center>(problemsText(empty, quillon::Color(colors.textMuted)));
    } else {
      // Each file's heading and each issue is a row of its own, built only when it scrolls into
      // view: a long document's tens of thousands of issues cost the rows on screen.
      auto groups = std::make_shared<std::vector<ProblemsGroup>>(problemsGroups(shown));
      auto rows = std::make_shared<std::vector<ProblemsListRow>>(problemsListRows(*groups));
      body = quillon::ListView::builder(
          [this, groups, rows, colors](quillon::BuildContext&, int index) {
            const ProblemsListRow& row = (*rows)[std::size_t(index)];
            const ProblemsGroup& group = (*groups)[row.group];
            // A row without an issue index is its group's heading.
            if (!row.issue) return groupHeadingView_(group, colors);
            return quillon::ViewRef(quillon::makeView<IssueTileView>(group.issues[*row.issue], &view()));
          },
          int(rows->size()));
    }
    quillon::FlexConfig stretch;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::ColoredBox>(
        quillon::Color(colors.backgroundSurface),
        quillon::makeView<quillon::Column>(
            quillon::ViewList{quillon::makeView<quillon::SizedBox>(std::nullopt, DiagnosticsPanelWidget::kHeaderHeight,
                                                                   quillon::makeView<quillon::Row>(header)),
                              quillon::makeView<quillon::Expanded>(body)},
            stretch));
  }

 private:
  // An active badge is tinted with its severity's colour and a dimmed one is faded as a whole,
  // count included.
  quillon::ViewRef badgeView_(const ProblemsBadge& badge, const project::TovikColors& colors) {
    const quillon::Color color = problemsSeverityColor(badge.severity, colors);
    quillon::ViewRef content = quillon::makeView<quillon::Row>(
        quillon::ViewList{problemsText(problemsSeverityGlyph(badge.severity), color, 11),
                          quillon::makeView<quillon::SizedBox>(3.0, 0.0),
                          problemsText(std::to_string(badge.count), quillon::Color(colors.textSecondary), 11)},
        quillon::FlexConfig{.mainAxisSize = quillon::MainAxisSize::min});
    if (badge.dimmed) content = quillon::makeView<quillon::Opacity>(0.45, content);
    quillon::BoxDecoration decoration;
    decoration.borderRadius = quillon::BorderRadius::circular(3);
    if (badge.active) decoration.color = color.withOpacity(0.16);
    // Copied because the badge lives only during the header loop, while the handler runs at a
    // later tap.
    const DiagnosticSeverity severity = badge.severity;
    return problemsTappable(
        quillon::makeView<quillon::DecoratedBox>(
            decoration, quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(5, 2), content)),
        [this, severity] { setState([this, severity] { filter_ = problemsToggled(filter_, severity); }); });
  }

  // The number at the end counts only issues that pass the filter, since groups are made from the
  // shown ones.
  static quillon::ViewRef groupHeadingView_(const ProblemsGroup& group, const project::TovikColors& colors) {
    return quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::symmetric(8, 3),
        quillon::makeView<quillon::Row>(quillon::ViewList{
            problemsText("▪", quillon::Color(colors.textMuted)), quillon::makeView<quillon::SizedBox>(6.0, 0.0),
            quillon::makeView<quillon::Expanded>(problemsText(group.path, quillon::Color(colors.textSecondary))),
            problemsText(std::to_string(group.issues.size()), quillon::Color(colors.textMuted), 11)}));
  }

  // Kept in the state, so the choice survives the panel being given new issues.
  ProblemsFilter filter_;
};

}  // namespace

base::Future<void> runWhileIdle(const std::shared_ptr<bool>& busy, const std::function<void()>& changed,
                                std::function<base::Future<void>()> action) {
  if (*busy) co_return;
  *busy = true;
  // Called once the flag is set, so that the rebuild it asks for already shows the busy look.
  if (changed) changed();
  // The coroutine frame holds only references to these two parameters. After the await the
  // caller's temporary callback and the state owning the pointer may be gone, so the frame needs
  // copies made before it.
  std::shared_ptr<bool> flag = busy;
  std::function<void()> notify = changed;
  // A failure is held back until the flag is cleared and the change reported; rethrown at once, it
  // would leave the buttons busy for good.
  std::exception_ptr failure;
  try {
    co_await action();
  } catch (...) {
    failure = std::current_exception();
  }
  *flag = false;
  // Runs after the flag is cleared and before the failure passes on, so the view recovers in both
  // cases.
  if (notify) notify();
  if (failure) std::rethrow_exception(failure);
}

std::unique_ptr<quillon::State> DiagnosticsPanelWidget::createState() const {
  return std::make_unique<DiagnosticsPanelState>();
}

}  // namespace tovik::editor
