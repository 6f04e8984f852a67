/*
 * Builds the studio's right-hand pane: a strip of tab buttons over a stack of pages, one of which
 * is the code editor with an optional pane below it. The page views are made separately by
 * studioRightPanelPageViews and handed to StudioRightPanel, whose stack picks one by the tab's
 * numeric value. Inside the code page the shared bottomPane notifier decides what is shown:
 * buttons and close callbacks write to it, and its change runs the layout again. The dragged
 * height and the cached views live in the page's state object.
 */
#include "editor/shell/editor_shell/studio_right_panel.h"

#include <algorithm>

#include "editor/builders/studio_shell_style.h"
#include "editor/shell/editor_shell/right_tab_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/value_listenable_builder.h"

namespace tovik::editor {
namespace {

// The lower limit holds for dragging and for layout alike; the start height applies until the
// first drag.
constexpr double kProblemsMinHeight = 120;
constexpr double kProblemsStartHeight = 220;

quillon::ViewRef studioPageOr(const std::function<quillon::ViewRef(quillon::BuildContext&)>& page,
                              quillon::BuildContext& context, const std::string& title) {
  return page ? page(context) : studioNotBuiltPane(context, title);
}

// The strip stays visible with no pane open, so its height comes off the available height before
// the pane's share is worked out.
constexpr double kToolStripHeight = 26;
// The order here is the order of the buttons from left to right; a pane left out has no button.
constexpr StudioBottomPane kStripPanes[] = {StudioBottomPane::problems, StudioBottomPane::findInFiles,
                                            StudioBottomPane::terminal, StudioBottomPane::outline};

std::string studioBottomPaneLabel(StudioBottomPane pane, const editor_ui::EditorLocalizations& texts) {
  // There is no default case, so a compiler can warn when a new pane has no label. For none the
  // label is empty.
  switch (pane) {
    case StudioBottomPane::problems: return texts.toolProblems();
    case StudioBottomPane::findInFiles: return texts.toolFindInFiles();
    case StudioBottomPane::terminal: return texts.toolTerminal();
    case StudioBottomPane::outline: return texts.toolOutline();
    case StudioBottomPane::none: break;
  }
  return "";
}

// Keeps the pane height and two cached views between builds. Handing the same view object to the
// column again is what spares the editor and the bottom view a rebuild while a drag or a window
// resize runs the layout.
class StudioCodeWithProblemsState : public quillon::StateOf<StudioCodeWithProblems> {
 public:
  void didUpdateView(const quillon::View&) override {
    // A new view may bring new builders, while the cached views captured the old ones; dropping
    // both makes the next layout build them afresh. The dragged height is kept.
    editor_ = nullptr;
    bottom_ = nullptr;
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    // The outer builder runs again when another pane is chosen, the inner one when the space
    // changes; together they give layout the pane to show and the height to share out.
    return std::make_shared<quillon::ValueListenableBuilder<StudioBottomPane>>(
        view().bottomPane, [this](quillon::BuildContext&, const StudioBottomPane& shown) {
          return quillon::makeView<quillon::LayoutBuilder>(
              [this, shown](quillon::BuildContext& inner, const quillon::BoxConstraints& constraints) {
                return layout(inner, shown, constraints.maxHeight);
              });
        });
  }

 private:
  quillon::ViewRef layout(quillon::BuildContext& context, StudioBottomPane shown, double available) {
    // Kept between layouts: a new width or height does not build the editor or the list again.
    if (!editor_)
      editor_ = quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Builder>(
          [build = view().editor](quillon::BuildContext& c) { return build ? build(c) : studioNotBuiltPane(c, "Code"); }));
    quillon::ViewList column = {editor_};
    if (shown != StudioBottomPane::none) {
      // The stored height is limited for this layout but not overwritten, so a window made small
      // and then large again gets its old pane height back. With 626 pixels available 600 remain
      // after the strip, the cap is 400, and a stored 500 is shown as 400.
      const double pane = problemsPaneHeight(height_, std::max(0.0, available - kToolStripHeight));
      column.push_back(dragHandle(context, available));
      // Hiding the pane takes it out of the column but leaves the cached view, so showing the same
      // pane again reuses it and choosing another one replaces it.
      if (!bottom_ || bottomShown_ != shown) {
        bottomShown_ = shown;
        bottom_ = quillon::makeView<quillon::Builder>(
            [build = bottomView(shown), shown, pane = view().bottomPane](quillon::BuildContext& c) {
              // Captures the notifier rather than this state, so a bottom view may hold on to the
              // callback even after the state is gone.
              auto close = [pane] { pane->setValue(StudioBottomPane::none); };
              const std::string title = studioBottomPaneLabel(shown, editor_ui::EditorLocalizations::of(c));
              return build ? build(c, close) : studioNotBuiltPane(c, title);
            });
      }
      column.push_back(std::make_shared<quillon::SizedBox>(std::nullopt, pane, bottom_));
    }
    column.push_back(toolStrip(context, shown));
    quillon::FlexConfig config;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::Column>(column, config);
  }

  // The reference points into the current view, so layout copies the function into its builder
  // before the view can be replaced. The default case covers the problems list.
  const StudioRightPanelPages::BottomView& bottomView(StudioBottomPane pane) const {
    switch (pane) {
      case StudioBottomPane::findInFiles: return view().pages.findInFiles;
      case StudioBottomPane::terminal: return view().pages.terminal;
      case StudioBottomPane::outline: return view().pages.outline;
      default: return view().pages.problems;
    }
  }

  // One button per bottom view; a tap shows it, or hides it when it is the one shown.
  quillon::ViewRef toolStrip(quillon::BuildContext& context, StudioBottomPane shown) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const auto& texts = editor_ui::EditorLocalizations::of(context);
    quillon::ViewList buttons;
    for (StudioBottomPane pane : kStripPanes) {
      const bool active = pane == shown;
      // An equal share of the strip each, the label scaled down rather than cut in a narrow pane.
      auto face = studio_style::box(
          quillon::makeView<quillon::Center>(std::make_shared<quillon::FittedBox>(
              quillon::BoxFit::scaleDown,
              studio_style::label(studioBottomPaneLabel(pane, texts), 11, active ? colors.primary : colors.textSecondary,
                                  active))),
          {.fill = active ? std::optional<std::uint32_t>(colors.primarySoft) : std::nullopt, .radius = 4});
      face->padding = quillon::EdgeInsets::symmetric(4, 0);
      auto tap = std::make_shared<quillon::GestureDetector>(face, quillon::makeValueKey(studioBottomPaneButtonKey(pane)));
      tap->behavior = quillon::HitTestBehavior::opaque;
      // Compares with the notifier's value at the time of the tap, not with the one this strip was
      // built for. With the terminal shown, a tap on problems switches to it and a second tap
      // hides it.
      tap->onTap = [bottom = view().bottomPane, pane] {
        bottom->setValue(bottom->value() == pane ? StudioBottomPane::none : pane);
      };
      buttons.push_back(quillon::makeView<quillon::Expanded>(tap));
    }
    quillon::FlexConfig row;
    row.spacing = 4;
    row.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    auto strip = studio_style::box(quillon::makeView<quillon::Row>(buttons, row),
                                   {.fill = colors.backgroundPage, .topLine = colors.border});
    strip->height = kToolStripHeight;
    strip->padding = quillon::EdgeInsets::symmetric(6, 3);
    return strip;
  }

  // The visible line is 1 pixel high, but the strip around it takes the drag over 6 pixels. The
  // available height is captured by the drag callback; each layout with an open pane makes a new
  // handle, so the limit follows the window.
  quillon::ViewRef dragHandle(quillon::BuildContext& context, double available) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    auto line = std::make_shared<quillon::SizedBox>(std::nullopt, 1.0,
                                                    quillon::makeView<quillon::ColoredBox>(studio_style::color(colors.border)));
    auto strip = std::make_shared<quillon::SizedBox>(
        std::nullopt, 6.0,
        quillon::makeView<quillon::ColoredBox>(studio_style::color(colors.backgroundPage), quillon::makeView<quillon::Center>(line)));
    auto detector = std::make_shared<quillon::GestureDetector>(strip);
    detector->behavior = quillon::HitTestBehavior::opaque;
    detector->onVerticalDragUpdate = [this, available](const quillon::DragUpdateDetails& d) {
      const double room = std::max(0.0, available - kToolStripHeight);
      // The same cap as in problemsPaneHeight, so change the two together or a drag will store
      // heights the layout does not show. A room of 600 gives 400; a room of 90 gives 120, because
      // the upper bound is raised to the minimum and std::clamp needs bounds that do not cross.
      const double cap = std::clamp(room * 2 / 3, kProblemsMinHeight, std::max(kProblemsMinHeight, room));
      // The pane lies below the handle, so an upward move, a negative delta, makes it taller: -30
      // turns 220 into 250. A height left over from a taller window drops to the cap with the
      // first move.
      setState([&] { height_ = std::clamp(height_ - d.primaryDelta.value_or(0), kProblemsMinHeight, cap); });
    };
    auto region = std::make_shared<quillon::MouseRegion>(detector);
    region->cursor = quillon::SystemMouseCursor::resizeRow;
    return region;
  }

  // The height the user asked for, which may be more than the present window allows.
  double height_ = kProblemsStartHeight;
  // Null means the next layout has to build it.
  quillon::ViewRef editor_;
  quillon::ViewRef bottom_;
  // The pane that bottom_ was built for; it says nothing while bottom_ is null.
  StudioBottomPane bottomShown_ = StudioBottomPane::none;
};

}  // namespace

std::vector<RightTab> rightTabStripTabs(StudioMode mode, RightTab selected) {
  std::vector<RightTab> tabs = rightTabsOf(mode);
  if (std::find(tabs.begin(), tabs.end(), selected) == tabs.end()) tabs.push_back(selected);
  // A lone tab gives an empty strip, which StudioRightPanel::build takes as no bar at all, leaving
  // the full height to the page.
  if (tabs.size() < 2) return {};
  return tabs;
}

std::string rightTabLabel(RightTab tab, const editor_ui::EditorLocalizations& texts) {
  switch (tab) {
    case RightTab::layers: return texts.tabLayers();
    case RightTab::properties: return texts.tabProperties();
    case RightTab::code: return texts.tabCode();
    case RightTab::git: return texts.git();
    case RightTab::designSystem: return texts.tabDesignSystem();
  }
  return "";
}

// The available height is the one left after the tool strip. With 300 the cap is 200, so a stored
// 220 becomes 200. With 90 two thirds are 60, and the outer max lifts the cap to 120, which keeps
// the clamp's bounds in order.
double problemsPaneHeight(double stored, double available) {
  // Under 120 pixels the pane keeps its minimum and the editor gives way.
  const double cap = std::max(kProblemsMinHeight, std::min(available * 2 / 3, std::max(kProblemsMinHeight, available)));
  return std::clamp(stored, kProblemsMinHeight, cap);
}

quillon::ViewRef studioNotBuiltPane(quillon::BuildContext& context, const std::string& title) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const auto& texts = editor_ui::EditorLocalizations::of(context);
  quillon::FlexConfig config;
  config.mainAxisSize = quillon::MainAxisSize::min;
  config.spacing = 6;
  return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Column>(
      quillon::ViewList{studio_style::label(title, 13, colors.textSecondary, true),
                        studio_style::label(texts.notBuiltYet(), 12, colors.textMuted)},
      config));
}

std::string studioBottomPaneButtonKey(StudioBottomPane pane) { return "tool-" + studioBottomPaneName(pane); }

quillon::ViewList studioRightPanelPageViews(const StudioRightPanelPages& pages, bool hasProject,
                                            std::shared_ptr<quillon::ValueNotifier<bool>> problemsShown,
                                            std::shared_ptr<quillon::ValueNotifier<StudioBottomPane>> bottomPane) {
  using quillon::BuildContext;
  // Gives a page a build context of its own, so that a theme or language lookup inside it ties
  // that page to the change and not the whole panel. The callers pass copies of the builder
  // functions, so the views do not refer back to the pages argument.
  auto page = [](std::function<quillon::ViewRef(BuildContext&)> build) {
    return quillon::makeView<quillon::Builder>(std::move(build));
  };
  quillon::ViewRef code;
  // Settled when the list is made, so the list has to be made again once a project is opened or
  // closed.
  if (hasProject) {
    code = quillon::makeView<StudioCodeWithProblems>(std::move(problemsShown), std::move(bottomPane), pages.codeEditor,
                                                     pages);
  } else {
    code = page([](BuildContext& context) {
      const auto& colors = project::TovikEditorTheme::of(context).colors;
      const auto& texts = editor_ui::EditorLocalizations::of(context);
      return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::all(24), studio_style::paragraph(texts.codePanePlaceholder(), 12, colors.textMuted)));
    });
  }
  // Positions must match the numeric values of RightTab, which StudioRightPanel uses as the stack
  // index. The empty box holds index 3, so the design system page stays at index 4.
  return {
      page([build = pages.layers](BuildContext& c) {
        return studioPageOr(build, c, editor_ui::EditorLocalizations::of(c).tabLayers());
      }),
      page([build = pages.properties](BuildContext& c) {
        return studioPageOr(build, c, editor_ui::EditorLocalizations::of(c).tabProperties());
      }),
      code,
      quillon::SizedBox::shrink(),
      page([build = pages.designSystem](BuildContext& c) {
        return studioPageOr(build, c, editor_ui::EditorLocalizations::of(c).tabDesignSystem());
      }),
  };
}

quillon::ViewRef StudioRightPanel::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const auto& texts = editor_ui::EditorLocalizations::of(context);
  quillon::ViewList column;
  const std::vector<RightTab> strip = rightTabStripTabs(mode, selected);
  if (!strip.empty()) {
    quillon::ViewList buttons;
    for (RightTab tab : strip) {
      // A copy for the button, which may outlive this view. The button calls it without a test, so
      // onSelect must be set whenever the strip is shown.
      auto select = onSelect;
      buttons.push_back(
          quillon::makeView<RightTabButton>(rightTabLabel(tab, texts), tab == selected, [select, tab] { select(tab); }));
    }
    quillon::FlexConfig stretch;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    auto bar = studio_style::box(quillon::makeView<quillon::Row>(buttons, stretch), {.bottomLine = colors.border});
    bar->height = 44;
    column.push_back(bar);
  }
  // The stack shows the page at the selected tab's numeric value and keeps the others built, so
  // pages needs an entry for each tab that can be selected.
  column.push_back(quillon::makeView<quillon::Expanded>(std::make_shared<quillon::IndexedStack>(
      static_cast<int>(selected), pages, quillon::AlignmentDirectional::topStart(), quillon::StackFit::expand)));
  quillon::FlexConfig config;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::Column>(column, config);
}

std::unique_ptr<quillon::State> StudioCodeWithProblems::createState() const {
  return std::make_unique<StudioCodeWithProblemsState>();
}

}  // namespace tovik::editor
