/*
 * Lays out the status bar as a single row: file and caret on the left, problem counts, product
 * word and version on the right. Parts without a value are left out together with their gaps, so
 * the rest moves up.
 */
#include "editor/widgets/status_bar/status_bar_widget.h"

#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

// White is fixed here because the bar is painted in the theme's primary colour, whatever the
// theme.
quillon::ViewRef barText(const std::string& text, double size = 12) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = quillon::Color(0xFFFFFFFF);
  style.fontFamily = "packages/tovik_design_tokens/Inter";
  auto view = std::make_shared<quillon::Text>(text, style);
  view->maxLines = 1;
  view->softWrap = false;
  return view;
}

quillon::ViewRef barGap(double width) { return quillon::makeView<quillon::SizedBox>(width, std::nullopt); }

// An icon, 3 pixels, the count, 8 pixels.
void barCount(quillon::ViewList& row, const std::string& icon, int count) {
  // A count of zero adds neither icon nor gap, so a file without problems shows nothing here.
  if (count <= 0) return;
  row.push_back(quillon::makeView<quillon::SizedBox>(12.0, 12.0, quillon::makeView<quillon::Center>(barText(icon, 11))));
  row.push_back(barGap(3));
  row.push_back(barText(std::to_string(count)));
  row.push_back(barGap(8));
}

}  // namespace

quillon::ViewRef StatusBarWidget::build(quillon::BuildContext& context) const {
  // Outside any localisation scope the bar speaks English.
  const auto* scope = context.dependOnInheritedViewOfExactType<editor_ui::EditorLocalizationsScope>();
  // A scope without texts is treated like no scope. The shared pointer keeps the texts alive while
  // the row is built.
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      scope && scope->texts ? scope->texts : editor_ui::lookupEditorLocalizationsByName("en");
  quillon::ViewList row;
  // An unsaved "a.txt" shows as a dot, a space and the name. Without a file name the dirty mark is
  // not shown either.
  if (fileName) {
    row.push_back(barText((dirty ? "\u25CF " : "") + *fileName));
    row.push_back(barGap(16));
  }
  row.push_back(barText(texts->statusCaret(line + 1, column + 1)));
  // The spacer takes the free width and so pushes what follows to the right edge.
  row.push_back(quillon::spacer());
  barCount(row, "\u2716", errorCount);
  barCount(row, "\u26A0", warningCount);
  row.push_back(barText("TOVIK"));
  // The version text needs both parts; with only one of them nothing is shown.
  if (version && buildNumber) {
    row.push_back(barGap(12));
    row.push_back(barText(texts->statusVersion(*version, *buildNumber)));
  }
  return quillon::makeView<quillon::SizedBox>(
      std::nullopt, kHeight,
      quillon::makeView<quillon::ColoredBox>(
          quillon::Color(colors.primary),
          quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 0), quillon::makeView<quillon::Row>(row))));
}

}  // namespace tovik::editor
