#include "editor/widgets/diagnostics_panel/diagnostics_panel_widget.h"

#include "editor/widgets/diagnostics_panel/problems_filter.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

struct ProblemsTexts {
  std::string title, all, errors, warnings, close, empty;
};

ProblemsTexts problemsTextsFor(const std::string& locale) {
  if (locale.rfind("ru", 0) == 0)
    return {"Проблемы", "Все", "Ошибки", "Предупреждения", "Закрыть", "Проблем нет"};
  return {"Problems", "All", "Errors", "Warnings", "Close", "No problems"};
}

class DiagnosticsPanelState : public quillon::StateOf<DiagnosticsPanelWidget> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const quillon::ColorScheme& colors = quillon::Theme::of(context).colorScheme;
    const ProblemsTexts texts = problemsTextsFor(view().locale);
    shown_ = problemsShown(view().issues, filter_);
    quillon::ViewList header{
        label(texts.title, colors.onSurface(), true),
        chip(texts.all, std::nullopt, colors),
        chip(texts.errors, analysis::DiagnosticSeverity::error, colors),
        chip(texts.warnings, analysis::DiagnosticSeverity::warning, colors),
        quillon::makeView<quillon::Expanded>(
            quillon::makeView<quillon::SizedBox>(std::nullopt, std::nullopt)),
        tappable(label(texts.close, colors.primary(), false),
                 [this] {
                   if (view().onClose) view().onClose();
                 }),
    };
    quillon::ViewRef body;
    if (shown_.empty()) {
      body = quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(8),
                                                 label(texts.empty, colors.onSurface(), false));
    } else {
      auto list = quillon::ListView::builder(
          [this, colors](quillon::BuildContext&, int index) {
            return row(shown_[std::size_t(index)], colors);
          },
          int(shown_.size()));
      list->itemExtent = DiagnosticsPanelWidget::kRowHeight;
      body = list;
    }
    quillon::FlexConfig stretch;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::ColoredBox>(
        colors.surface(), quillon::makeView<quillon::Column>(
                              quillon::ViewList{quillon::makeView<quillon::SizedBox>(
                                                    std::nullopt, DiagnosticsPanelWidget::kHeaderHeight,
                                                    quillon::makeView<quillon::Row>(header)),
                                                quillon::makeView<quillon::Expanded>(body)},
                              stretch));
  }

 private:
  static quillon::ViewRef label(const std::string& text, quillon::Color color, bool strong) {
    quillon::TextStyle style;
    style.fontSize = 12;
    style.color = color;
    if (strong) style.fontWeight = quillon::FontWeight{600};
    return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(8, 4),
                                               quillon::makeView<quillon::Text>(text, style));
  }

  static quillon::ViewRef tappable(quillon::ViewRef child, std::function<void()> onTap) {
    auto gesture = std::make_shared<quillon::GestureDetector>(std::move(child));
    gesture->behavior = quillon::HitTestBehavior::opaque;
    gesture->onTap = std::move(onTap);
    return gesture;
  }

  quillon::ViewRef chip(const std::string& name, ProblemsFilter filter, const quillon::ColorScheme& colors) {
    const bool active = filter_ == filter;
    const std::string text = name + " " + std::to_string(problemsCount(view().issues, filter));
    auto content = label(text, active ? colors.primary() : colors.onSurface(), active);
    return tappable(content, [this, filter] { setState([this, filter] { filter_ = filter; }); });
  }

  quillon::ViewRef row(const analysis::TovikIssue& issue, const quillon::ColorScheme& colors) {
    const quillon::Color marker = issue.severity == analysis::DiagnosticSeverity::error ? colors.error()
                                  : issue.severity == analysis::DiagnosticSeverity::warning
                                      ? quillon::Color(0xFFB26A00)
                                      : colors.onSurface();
    quillon::ViewList parts{label("●", marker, false),
                            quillon::makeView<quillon::Expanded>(
                                label(problemRowText(issue, view().locale), colors.onSurface(), false))};
    return tappable(quillon::makeView<quillon::Row>(parts), [this, issue] {
      if (view().onOpenIssue) view().onOpenIssue(issue);
    });
  }

  ProblemsFilter filter_;
  std::vector<analysis::TovikIssue> shown_;
};

}  // namespace

std::unique_ptr<quillon::State> DiagnosticsPanelWidget::createState() const {
  return std::make_unique<DiagnosticsPanelState>();
}

}  // namespace tovik::editor
