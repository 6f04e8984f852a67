#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/shell/editor_shell/studio_mode.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

std::string rightTabLabel(RightTab tab, const editor_ui::EditorLocalizations& texts);

// The tabs the strip shows: the mode's tabs, and the selected one after them when the mode has
// no such tab; none with fewer than two.
std::vector<RightTab> rightTabStripTabs(StudioMode mode, RightTab selected);

// The problems pane's height for a stored height and the available height: the cap is two thirds
// of the height, at least 120 and at most the height; the pane stays between 120 and the cap.
double problemsPaneHeight(double stored, double available);

// Builders of the views other parts of the studio provide; a missing one leaves a placeholder.
struct StudioRightPanelPages {
  std::function<quillon::ViewRef(quillon::BuildContext&)> layers;
  std::function<quillon::ViewRef(quillon::BuildContext&)> properties;
  std::function<quillon::ViewRef(quillon::BuildContext&)> designSystem;
  std::function<quillon::ViewRef(quillon::BuildContext&)> codeEditor;
  // The views under the code editor; `close` hides the one shown.
  using BottomView = std::function<quillon::ViewRef(quillon::BuildContext&, std::function<void()> close)>;
  BottomView problems;
  BottomView findInFiles;
  BottomView terminal;
  BottomView outline;
};

// The five pages in tab order, each building in a place of its own: a panel rebuilt for another
// mode or tab hands the same page views on, and the pages stay as they are.
quillon::ViewList studioRightPanelPageViews(const StudioRightPanelPages& pages, bool hasProject,
                                            std::shared_ptr<quillon::ValueNotifier<bool>> problemsShown,
                                            std::shared_ptr<quillon::ValueNotifier<StudioBottomPane>> bottomPane);

// The right-hand pane: a tab strip over one page per tab, all kept built while hidden.
class StudioRightPanel : public quillon::StatelessView {
 public:
  StudioRightPanel(StudioMode mode, RightTab selected, std::function<void(RightTab)> onSelect, quillon::ViewList pages,
                   quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)),
        mode(mode),
        selected(selected),
        onSelect(std::move(onSelect)),
        pages(std::move(pages)) {}
  StudioMode mode;
  RightTab selected;
  std::function<void(RightTab)> onSelect;
  // From `studioRightPanelPageViews`.
  quillon::ViewList pages;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The code editor over the resizable pane of the bottom view shown (the problems list, find in
// files, the terminal or the outline), with a strip of those views' buttons at the bottom; the
// pane's height survives rebuilds.
class StudioCodeWithProblems : public quillon::StatefulView {
 public:
  StudioCodeWithProblems(std::shared_ptr<quillon::ValueNotifier<bool>> problemsShown,
                         std::shared_ptr<quillon::ValueNotifier<StudioBottomPane>> bottomPane,
                         std::function<quillon::ViewRef(quillon::BuildContext&)> editor, StudioRightPanelPages pages,
                         quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        problemsShown(std::move(problemsShown)),
        bottomPane(std::move(bottomPane)),
        editor(std::move(editor)),
        pages(std::move(pages)) {}
  std::shared_ptr<quillon::ValueNotifier<bool>> problemsShown;
  std::shared_ptr<quillon::ValueNotifier<StudioBottomPane>> bottomPane;
  std::function<quillon::ViewRef(quillon::BuildContext&)> editor;
  StudioRightPanelPages pages;
  std::unique_ptr<quillon::State> createState() const override;
};

// The key of the strip's button for `pane` ("tool-problems", "tool-findInFiles", ...), which
// scripts find on screen.
std::string studioBottomPaneButtonKey(StudioBottomPane pane);

// A pane or page whose own view is not built yet: says so, under its title.
quillon::ViewRef studioNotBuiltPane(quillon::BuildContext& context, const std::string& title);

}  // namespace tovik::editor
