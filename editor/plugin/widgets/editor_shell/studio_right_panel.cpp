/*
 * Builds the right-hand panel: an optional strip of tab buttons above a stack that shows the page
 * of the selected tab. studioRightPanelPageViews makes a list of pages, and with a project its
 * code page is an editor with a problems pane below it, whose visibility lives in a shared
 * notifier and whose height lives in the state object. Dragging the handle changes that stored
 * height, and each layout fits it to the room there is. A page without a builder shows a
 * placeholder.
 */
#include "editor/plugin/widgets/editor_shell/studio_right_panel.h"

#include <algorithm>

#include "editor/plugin/widgets/editor_shell/right_tab_button.h"
#include "editor/plugin/widgets/editor_shell/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/value_listenable_builder.h"

namespace tovik::editor {
namespace {

constexpr double kProblemsMinHeight = 120;
constexpr double kProblemsStartHeight = 220;

quillon::ViewRef studioPageOr(const std::function<quillon::ViewRef(quillon::BuildContext&)>& page,
                              quillon::BuildContext& context, const std::string& title) {
  return page ? page(context) : studioNotBuiltPane(context, title);
}

class StudioCodeWithProblemsState : public quillon::StateOf<StudioCodeWithProblems> {
 public:
  // The cached views hold copies of the old view's builder functions. Dropping them makes the next
  // layout take the new ones; height_ stays, so a dragged pane keeps its size.
  void didUpdateView(const quillon::View&) override {
    editor_ = nullptr;
    problems_ = nullptr;
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    // The notifier triggers a build when the pane is shown or hidden, and the layout builder
    // inside supplies the height that the pane is limited to.
    return std::make_shared<quillon::ValueListenableBuilder<bool>>(
        view().problemsShown, [this](quillon::BuildContext&, const bool& shown) {
          return quillon::makeView<quillon::LayoutBuilder>(
              [this, shown](quillon::BuildContext& inner, const quillon::BoxConstraints& constraints) {
                return layout(inner, shown, constraints.maxHeight);
              });
        });
  }

 private:
  quillon::ViewRef layout(quillon::BuildContext& context, bool shown, double available) {
    // Kept between layouts: a new width or height does not build the editor or the list again.
    if (!editor_)
      editor_ = quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Builder>(
          [build = view().editor](quillon::BuildContext& c) { return build ? build(c) : studioNotBuiltPane(c, "Code"); }));
    quillon::ViewList column = {editor_};
    if (shown) {
      // Only the drawn height is fitted; height_ is left as it is. With 500 stored and 600
      // available the pane gets 400, and it returns to 500 once at least 750 are available.
      const double pane = problemsPaneHeight(height_, available);
      column.push_back(dragHandle(context, available));
      // problems_ is not cleared when the pane is hidden, so showing it again reuses the same
      // view. Inside the lambda, shown is the notifier and not the bool parameter.
      if (!problems_)
        problems_ = quillon::makeView<quillon::Builder>(
            [build = view().problems, shown = view().problemsShown](quillon::BuildContext& c) {
              auto close = [shown] { shown->setValue(false); };
              return build ? build(c, close) : studioNotBuiltPane(c, "Problems");
            });
      column.push_back(std::make_shared<quillon::SizedBox>(std::nullopt, pane, problems_));
    }
    quillon::FlexConfig config;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::Column>(column, config);
  }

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
      // The inner max keeps the upper bound of std::clamp from falling below the lower one, which
      // would be undefined. With 150 available, two thirds is 100, so the cap rises to 120 and the
      // pane stays at its minimum however far the handle is dragged.
      const double cap = std::clamp(available * 2 / 3, kProblemsMinHeight, std::max(kProblemsMinHeight, available));
      // The pane sits below the handle, so an upward drag, a negative delta, makes it taller: 220
      // with a delta of -30 becomes 250 if the cap allows it.
      setState([&] { height_ = std::clamp(height_ - d.primaryDelta.value_or(0), kProblemsMinHeight, cap); });
    };
    auto region = std::make_shared<quillon::MouseRegion>(detector);
    region->cursor = quillon::SystemMouseCursor::resizeRow;
    return region;
  }

  double height_ = kProblemsStartHeight;
  quillon::ViewRef editor_;
  quillon::ViewRef problems_;
};

}  // namespace

// A selected tab that the mode does not list is added at the end, so the open page still has a
// button. A single tab leaves nothing to switch to, and the empty result makes build leave the
// strip out.
std::vector<RightTab> rightTabStripTabs(StudioMode mode, RightTab selected) {
  std::vector<RightTab> tabs = rightTabsOf(mode);
  if (std::find(tabs.begin(), tabs.end(), selected) == tabs.end()) tabs.push_back(selected);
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

// Limits the pane to two thirds of the height but not below 120: 600 available gives a cap of 400,
// while 150 gives 100, raised to 120. The cap is thus at least the minimum, as std::clamp
// requires.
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

quillon::ViewList studioRightPanelPageViews(const StudioRightPanelPages& pages, bool hasProject,
                                            std::shared_ptr<quillon::ValueNotifier<bool>> problemsShown) {
  using quillon::BuildContext;
  auto page = [](std::function<quillon::ViewRef(BuildContext&)> build) {
    return quillon::makeView<quillon::Builder>(std::move(build));
  };
  quillon::ViewRef code;
  if (hasProject) {
    code = quillon::makeView<StudioCodeWithProblems>(std::move(problemsShown), pages.codeEditor, pages.problems);
  } else {
    code = page([](BuildContext& context) {
      const auto& colors = project::TovikEditorTheme::of(context).colors;
      const auto& texts = editor_ui::EditorLocalizations::of(context);
      return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::all(24), studio_style::paragraph(texts.codePanePlaceholder(), 12, colors.textMuted)));
    });
  }
  // StudioRightPanel::build uses the number of the selected tab as the index into its pages, so
  // the order here has to follow the values of RightTab. The empty box keeps the fourth place
  // filled; without it the design system page would move up one.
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
      // Each callback keeps its own copy of onSelect and the tab, so it does not depend on this
      // view still being alive when the button is pressed.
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
