/*
 * Opens the version history window and drives it through one of two views. VersionHistoryWindow
 * hosts a ChromeSurface for the document and sends its actions through handleVersionHistoryAction
 * to the session. The surface also gets a builder for NativeVersionHistory, which keeps its own
 * state and calls the sync callbacks directly, without the session. Both states own a Lifetime,
 * whose tokens tell late callbacks that the state is gone. The session is held by reference and
 * must outlive the window.
 */
#include "editor/version_history/version_history_dialog.h"

#include <memory>
#include <vector>

#include "base/async/lifetime.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/services/version_history_session.h"
#include "editor/version_history/version_history_action.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/dialog.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/text_button.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/theme/button_shape.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/foundation/key.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

using HistoryTexts = std::shared_ptr<const editor_ui::EditorLocalizations>;

HistoryTexts textsOf(quillon::BuildContext& context) { return editor_ui::editorLocalizationsOrEnglish(context); }

// The window's own list, when the document cannot be shown: read straight from the sync service.
class NativeVersionHistory : public quillon::StatefulView {
 public:
  explicit NativeVersionHistory(PlatformVersionHistorySync sync) : sync(std::move(sync)) {}
  PlatformVersionHistorySync sync;
  std::unique_ptr<quillon::State> createState() const override;
};

// Keeps the list, the current id and the last outcome for itself. The arrived_ flag separates a
// list still on its way from one that came back empty, so build can choose between spinner,
// message and rows.
class NativeVersionHistoryState : public quillon::StateOf<NativeVersionHistory> {
 public:
  void initState() override { reload(); }
  void dispose() override { alive_.end(); }

 private:
  // Starts two independent requests that may finish in either order; rows drawn before the current
  // id arrives carry no current mark. After a restore the old rows stay visible until the new ones
  // come, because arrived_ is not cleared.
  void reload() {
    const base::LifetimeToken alive = alive_.token();
    // Without a history callback the list counts as arrived, so the empty message appears instead
    // of an endless spinner.
    if (view().sync.revisionHistory)
      base::detach(view().sync.revisionHistory().then([this, alive](std::vector<platform::RevisionSummary> revisions) {
        // The captured token is tested before mounted(), because mounted() reads this object,
        // which may be gone when the future completes.
        if (alive.ended() || !mounted()) return;
        setState([&] {
          revisions_ = std::move(revisions);
          arrived_ = true;
        });
      }));
    else
      arrived_ = true;
    if (view().sync.syncedRevisionId)
      base::detach(view().sync.syncedRevisionId().then([this, alive](std::optional<std::string> id) {
        if (alive.ended() || !mounted()) return;
        setState([&] { current_ = std::move(id); });
      }));
  }

 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const HistoryTexts texts = textsOf(context);
    quillon::ViewRef body;
    if (!arrived_) {
      body = quillon::makeView<quillon::Center>(quillon::makeView<quillon::CircularProgressIndicator>());
    } else if (revisions_.empty()) {
      body = quillon::makeView<quillon::Text>(
          texts->historyNoCommittedRevisionsYet());
    } else {
      quillon::ViewList rows;
      for (const platform::RevisionSummary& revision : revisions_) rows.push_back(row(revision, texts));
      quillon::FlexConfig column;
      column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
      column.mainAxisSize = quillon::MainAxisSize::min;
      column.direction = quillon::Axis::vertical;
      // The list takes its natural height up to 420 and scrolls beyond that.
      body = quillon::makeView<quillon::ConstrainedBox>(
          quillon::BoxConstraints(0, quillon::kInfinity, 0, 420),
          quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Flex>(column, rows)));
    }
    // The outcome goes above whichever body was chosen, so it stays in view while the list
    // reloads.
    if (outcome_) {
      quillon::FlexConfig stack;
      stack.direction = quillon::Axis::vertical;
      stack.mainAxisSize = quillon::MainAxisSize::min;
      stack.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
      auto said = quillon::makeView<quillon::KeyedSubtree>(quillon::makeView<quillon::Text>(*outcome_),
                                                          quillon::makeValueKey("version-history-outcome"));
      body = quillon::makeView<quillon::Flex>(
          stack, quillon::ViewList{quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 0, 0, 12), said),
                                   body});
    }
    auto dialog = std::make_shared<quillon::AlertDialog>();
    dialog->title = quillon::makeView<quillon::Text>(texts->versionHistory());
    dialog->content = quillon::makeView<quillon::SizedBox>(460.0, std::nullopt, body);
    auto close = std::make_shared<quillon::TextButton>(
        quillon::makeView<quillon::Text>(texts->tabClose()));
    close->onPressed = [this] {
      // The button may still be pressed once the state has left the tree, when context() can no
      // longer be used.
      if (mounted()) quillon::Navigator::pop(this->context());
    };
    dialog->actions = {close};
    return dialog;
  }

 private:
  // Builds one line: label and details on the left, the current mark or a restore button on the
  // right. Date and file count are joined by a dot only when both exist, and the details line is
  // left out when neither does.
  quillon::ViewRef row(const platform::RevisionSummary& revision, const HistoryTexts& texts) {
    const std::string label = VersionHistorySession::labelOf(revision);
    std::string details = VersionHistorySession::dateOf(revision.committedAt);
    if (revision.fileCount) {
      if (!details.empty()) details += " · ";
      details += texts->syncFiles(*revision.fileCount);
    }
    quillon::FlexConfig column;
    column.direction = quillon::Axis::vertical;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::start;
    quillon::ViewList lines{quillon::makeView<quillon::Text>(texts->buildsRevision() + label)};
    if (!details.empty()) lines.push_back(quillon::makeView<quillon::Text>(details));
    quillon::ViewRef end;
    if (current_ && *current_ == revision.revisionId) {
      end = quillon::makeView<quillon::Text>(texts->historyCurrent());
    } else {
      auto restore = std::make_shared<quillon::TextButton>(
          quillon::makeView<quillon::Text>(texts->historyRestore()));
      // While a restore runs the button gets no handler, so a second one cannot start from the
      // list. The revision is captured by value because a reload replaces revisions_ and would
      // leave a reference dangling.
      if (!restoring_)
        restore->onPressed = [this, revision, label, texts] { askRestore(revision, label, texts); };
      end = restore;
    }
    quillon::FlexConfig line;
    line.crossAxisAlignment = quillon::CrossAxisAlignment::center;
    return quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::symmetric(0, 6),
        quillon::makeView<quillon::Flex>(
            line,
            quillon::ViewList{
                quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Flex>(column, lines)), end}));
  }

  // Asks for confirmation in a second dialog and starts the checkout only on a true answer. The
  // arguments are taken by value since the callbacks use them long after this call has returned.
  void askRestore(platform::RevisionSummary revision, std::string label, HistoryTexts texts) {
    const base::LifetimeToken alive = alive_.token();
    base::detach(quillon::showDialog(context(), [label, texts](quillon::BuildContext&) -> quillon::ViewRef {
      auto ask = std::make_shared<quillon::AlertDialog>();
      ask->title =
          quillon::makeView<quillon::Text>(texts->historyRestoreThisRevision());
      ask->content =
          quillon::makeView<quillon::Text>(texts->syncRestoreDetail(label));
      // The Builder supplies a context from inside the question dialog, so the pop starts there
      // and carries the answer back; the other button works the same way.
      auto no = std::make_shared<quillon::Builder>([texts](quillon::BuildContext& c) -> quillon::ViewRef {
        auto button = std::make_shared<quillon::TextButton>(
            quillon::makeView<quillon::Text>(texts->cancel()));
        button->onPressed = [&c] { quillon::Navigator::pop(c, false); };
        return button;
      });
      auto yes = std::make_shared<quillon::Builder>([texts](quillon::BuildContext& c) -> quillon::ViewRef {
        auto button = std::make_shared<quillon::FilledButton>(
            quillon::makeView<quillon::Text>(texts->historyRestore()));
        button->onPressed = [&c] { quillon::Navigator::pop(c, true); };
        return button;
      });
      ask->actions = {no, yes};
      return ask;
    }).then([this, alive, revision, label](std::any answer) {
      // The pointer form of any_cast gives null instead of throwing when no bool is held, so a
      // dialog closed without an answer counts as a refusal.
      const bool* yes = std::any_cast<bool>(&answer);
      // The window may have closed while the question was open, so its state is checked again
      // before the checkout starts.
      if (!yes || !*yes || alive.ended() || !mounted() || !view().sync.checkoutRevision) return;
      // Set before the checkout begins, so the rebuilt rows have no restore handlers while it
      // runs.
      setState([this] { restoring_ = true; });
      // The window stays with the outcome: a failure is said as one, never closed as if it worked.
      base::detach(view().sync.checkoutRevision(revision.revisionId, label).then([this, alive, label](bool restored) {
        // The checkout can outlast the window; its result is then dropped without touching the
        // state.
        if (alive.ended() || !mounted()) return;
        const HistoryTexts texts = textsOf(context());
        setState([&] {
          // Cleared on success and failure alike, so a failed restore can be tried again.
          restoring_ = false;
          outcome_ = restored ? texts->syncRevisionRestored(label) : texts->syncRevisionRestoreFailed();
        });
        // A successful restore changes the current revision, so both requests run again; after a
        // failure the shown rows are kept.
        if (restored) reload();
      }));
    }));
  }

  std::vector<platform::RevisionSummary> revisions_;
  std::optional<std::string> current_;
  bool arrived_ = false;
  bool restoring_ = false;
  std::optional<std::string> outcome_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> NativeVersionHistory::createState() const {
  return std::make_unique<NativeVersionHistoryState>();
}

// The document in a rounded window that follows the session's size flag.
class VersionHistoryWindow : public quillon::StatefulView {
 public:
  VersionHistoryWindow(PlatformVersionHistorySync sync, ChromeMarkupLoader loadMarkup,
                       VersionHistorySession& session)
      : sync(std::move(sync)), loadMarkup(std::move(loadMarkup)), session(session) {}
  PlatformVersionHistorySync sync;
  ChromeMarkupLoader loadMarkup;
  VersionHistorySession& session;
  std::unique_ptr<quillon::State> createState() const override;
};

class VersionHistoryWindowState : public quillon::StateOf<VersionHistoryWindow> {
 public:
  void initState() override {
    // The local maximized_ starts false, so the session's size flag is reset before the listener
    // begins to compare the two.
    view().session.resetWindowSize();
    listener_ = view().session.addListener([this] {
      // The session also notifies for changes unrelated to size; only a real difference causes a
      // rebuild here. With two booleans, flipping the local one makes them equal.
      if (mounted() && view().session.maximized() != maximized_)
        setState([this] { maximized_ = !maximized_; });
    });
    const base::LifetimeToken alive = alive_.token();
    VersionHistorySession* session = &view().session;
    // Captures the token and the session pointer but not this, so a callback that fires after
    // disposal neither opens the session nor touches the state.
    auto start = [alive, session] {
      if (alive.alive()) (void)session->open();
    };
    if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
      // Opening waits until the frame has been drawn, which keeps the session's notifications out
      // of the build that mounts the window. The requested frame ensures the callback runs even if
      // nothing else is due to be drawn.
      binding->scheduler().addPostFrameCallback([start](quillon::FrameDuration) { start(); });
      binding->scheduler().scheduleFrame();
    } else {
      start();
    }
  }
  void dispose() override {
    alive_.end();
    listener_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    // The surface is made once and reused, so a change of window size does not recreate the
    // document view. It therefore keeps the loader and sync of the first build.
    if (!surface_) surface_ = makeSurface();
    const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(context);
    // Maximized, the window leaves 16 on each side: a 1200 by 800 screen gives 1168 by 768.
    // Without media data the fallback of 592 by 552 gives 560 by 520, the same as the normal size.
    const quillon::Size screen = media ? media->size : quillon::Size{592, 552};
    auto dialog = std::make_shared<quillon::Dialog>(quillon::makeView<quillon::SizedBox>(
        maximized_ ? screen.width - 32 : 560.0, maximized_ ? screen.height - 32 : 520.0, surface_));
    dialog->style.shape = quillon::ButtonShape::rounded(12);
    dialog->style.clipBehavior = quillon::Clip::antiAlias;
    dialog->insetPadding = quillon::EdgeInsets::all(maximized_ ? 16 : 40);
    return dialog;
  }

 private:
  quillon::ViewRef makeSurface() {
    const ChromeMarkupLoader load = view().loadMarkup;
    const PlatformVersionHistorySync sync = view().sync;
    auto surface = std::make_shared<ChromeSurface>(
        [load] {
          // Without a loader the surface gets a completed future holding no markup.
          return load ? load("chrome/project_revisions")
                      : base::makeReadyFuture(std::optional<std::string>());
        },
        [sync](quillon::BuildContext&) { return quillon::makeView<NativeVersionHistory>(sync); },
        "chrome/project_revisions.tovik");
    surface->importLoader = load;
    const base::LifetimeToken alive = alive_.token();
    surface->onAction = [this, alive](const std::string& action) -> std::optional<bool> {
      // After disposal the action is reported as not handled, before view() is read.
      if (alive.ended()) return false;
      return handleVersionHistoryAction(view().session, action, [this, alive] {
        // Checked again at the moment of closing, since the pop needs a context that is still in
        // the tree.
        if (alive.alive() && mounted()) quillon::Navigator::pop(context());
      });
    };
    return surface;
  }

  quillon::ViewRef surface_;
  bool maximized_ = false;
  quillon::ListenerHandle listener_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> VersionHistoryWindow::createState() const {
  return std::make_unique<VersionHistoryWindowState>();
}

}  // namespace

// The builder owns copies of sync and the loader, but only a reference to the session. The
// dialog's result is discarded, so the caller learns just that the window has closed.
base::Future<void> showVersionHistoryDialog(quillon::BuildContext& context,
                                            const PlatformVersionHistorySync& sync,
                                            ChromeMarkupLoader loadMarkup, VersionHistorySession& session) {
  quillon::DialogOptions options;
  options.useRootNavigator = false;
  base::Future<std::any> shown = quillon::showDialog(
      context,
      [sync, loadMarkup = std::move(loadMarkup), &session](quillon::BuildContext&) -> quillon::ViewRef {
        return quillon::makeView<VersionHistoryWindow>(sync, loadMarkup, session);
      },
      options);
  co_await shown;
}

}  // namespace tovik::editor
