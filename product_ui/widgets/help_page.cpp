/*
 * Lays out the help page as a single scrolling column: a hero with the search field, a grid of
 * category cards, a list of popular articles and the contact card. `HelpPageState` holds the
 * search text's controller; the helper functions are stateless and build views from the colours,
 * texts and help entries given to them. The category grid is the exception in timing: it is built
 * inside a layout callback, because its column count and card width depend on the space it gets.
 * The contact card keeps its own state, so choosing a topic there does not go through this page's
 * state.
 */
#include "product_ui/widgets/help_page.h"

#include <memory>
#include <string>

#include "base/text/case_mapping.h"
#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/help_contact.h"
#include "product_ui/widgets/help_texts.h"
#include "product_ui/widgets/product_page_parts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/foundation/key.h"
#include "quillon/material/text_field.h"
#include "quillon/rendering/render_wrap.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;
using project::TovikColors;

// The controller comes from the page's state, so the typed text does not depend on this view,
// which is made anew in each build.
quillon::ViewRef searchField(const TovikColors& colors,
                             std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                             const std::shared_ptr<quillon::TextEditingController>& controller) {
  auto field = std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("help-search")));
  field->controller = controller;
  field->decoration = page_parts::bareInput(helpText("searchHint", *texts), colors);
  field->style = page_parts::textStyle(14, colors.textPrimary);
  auto chip = style::box(style::label("⌘K", 11, colors.textMuted),
                         {.fill = colors.backgroundElevated, .outline = colors.borderSoft, .radius = 4});
  chip->padding = quillon::EdgeInsets::symmetric(6, 2);
  quillon::FlexConfig row;
  row.spacing = 10;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  auto box = style::box(
      quillon::makeView<quillon::Row>(quillon::ViewList{style::label("⌕", 16, colors.textMuted),
                                                        quillon::makeView<quillon::Expanded>(field), chip},
                                      row),
      {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 12});
  box->padding = quillon::EdgeInsets::symmetric(16, 0);
  // The width may shrink with the page but stops at 560, while equal minimum and maximum fix the
  // height at 52. That is why the box inside has no vertical padding and its row centres the
  // content.
  return quillon::makeView<quillon::ConstrainedBox>(quillon::BoxConstraints{0, 560, 52, 52}, box);
}

quillon::ViewRef hero(const TovikColors& colors, std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                      const std::shared_ptr<quillon::TextEditingController>& search) {
  quillon::FlexConfig badge;
  badge.spacing = 6;
  // The badge row shrinks to its content; at full width its symbol and label would sit at the left
  // instead of being centred by the column.
  badge.mainAxisSize = quillon::MainAxisSize::min;
  quillon::FlexConfig column;
  column.spacing = 12;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  // The empty box adds to the column's spacing, so the gap between the lead and the search field
  // is 12 + 8 + 12 = 32.
  return quillon::makeView<quillon::Column>(
      quillon::ViewList{
          quillon::makeView<quillon::Row>(
              quillon::ViewList{style::label("✦", 12, colors.primary),
                                style::label(helpText("supportCenter", *texts), 12, colors.primary, true)},
              badge),
          style::label(helpText("heading", *texts), 32, colors.textPrimary, true),
          page_parts::centredParagraph(helpText("lead", *texts), 14, colors.textSecondary),
          quillon::makeView<quillon::SizedBox>(std::nullopt, 8.0), searchField(colors, texts, search)},
      column);
}

// Capitals are applied here, so the translated texts can stay in normal case. The space above is
// larger than below, 32 against 12, which ties the label to the section it introduces.
quillon::ViewRef sectionLabel(const TovikColors& colors, const std::string& text) {
  return quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::fromLTRB(0, 32, 0, 12),
      style::label(base::toUpperCase(text), 11, colors.textFaint, true));
}

// The category's key is used three ways: as the title's text key, with "Desc" added as the
// description's text key, and in the view key. A new category therefore needs both texts.
quillon::ViewRef categoryCard(const TovikColors& colors,
                              std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                              const HelpCategory& category, double width) {
  quillon::FlexConfig column;
  column.spacing = 8;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  column.mainAxisSize = quillon::MainAxisSize::min;
  const std::string key = category.key;
  auto card = style::box(
      quillon::makeView<quillon::Column>(
          quillon::ViewList{page_parts::iconTile(colors, category.icon),
                            style::label(helpText(key, *texts), 15, colors.textPrimary, true),
                            style::paragraph(helpText(key + "Desc", *texts), 13, colors.textSecondary),
                            style::label(texts->helpArticlesCount(category.articles), 12, colors.textMuted)},
          column),
      {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 12});
  card->padding = quillon::EdgeInsets::all(18);
  // The width is fixed by the grid and the height left open, so cards in one row can differ in
  // height when their descriptions wrap differently.
  return quillon::makeView<quillon::SizedBox>(width, std::nullopt,
                                              page_parts::tapResponse(card, "help-category-" + key));
}

quillon::ViewRef categoryGrid(std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  // The callback takes `texts` by value, since it runs during layout, after `categoryGrid` has
  // returned, and shares ownership of them.
  return quillon::makeView<quillon::LayoutBuilder>(
      [texts](quillon::BuildContext& context,
              const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        // Colours are looked up from the callback's own context rather than captured, so no
        // reference from an earlier build has to stay alive until layout.
        const auto& colors = project::TovikEditorTheme::of(context).colors;
        const double width = constraints.maxWidth;
        const int columns = helpGridColumns(width);
        // The gaps between columns are taken off before dividing. At a width of 816 there are
        // three columns and two gaps, so a card is (816 − 32) / 3 ≈ 261.3 wide; at 600 there are
        // two, each (600 − 16) / 2 = 292. The 16 must match the wrap's spacing below, or a row
        // would no longer fill the width or its last card would drop to the next line.
        const double cardWidth = (width - (columns - 1) * 16.0) / columns;
        quillon::ViewList cards;
        for (const HelpCategory& category : helpCategories())
          cards.push_back(categoryCard(colors, texts, category, cardWidth));
        quillon::WrapConfig wrap;
        wrap.spacing = 16;
        wrap.runSpacing = 16;
        return quillon::makeView<quillon::Wrap>(cards, wrap);
      });
}

// The expanded text column takes up the free width and so pushes the arrow to the right edge.
// Title and meta line are looked up by separate text keys, and the title's key also makes the view
// key, so it has to differ between articles.
quillon::ViewRef articleRow(const TovikColors& colors,
                            std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                            const HelpArticle& article) {
  quillon::FlexConfig text;
  text.spacing = 4;
  text.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  quillon::FlexConfig row;
  row.spacing = 14;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  auto box = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{
              page_parts::iconTile(colors, article.icon),
              quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                  quillon::ViewList{
                      style::label(helpText(article.titleKey, *texts), 14, colors.textPrimary, true),
                      style::label(helpText(article.metaKey, *texts), 12, colors.textMuted)},
                  text)),
              style::label("›", 18, colors.textMuted)},
          row),
      {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 10});
  box->padding = quillon::EdgeInsets::symmetric(16, 12);
  return page_parts::tapResponse(box, std::string("help-article-") + article.titleKey);
}

class HelpPageState : public quillon::StateOf<HelpPage> {
 public:
  // Releases the page's hold on the search controller; `build` passes it to the hero and must not
  // run afterwards.
  void dispose() override { search_.reset(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
        editor_ui::editorLocalizationsOrEnglish(context);
    quillon::ViewList parts = {hero(colors, texts, search_), sectionLabel(colors, helpText("browse", *texts)),
                               categoryGrid(texts), sectionLabel(colors, helpText("popular", *texts))};
    // The articles get a column of their own because they are 8 apart, while the outer column has
    // no spacing and leaves the gaps to the section labels and the empty box before the contact
    // card.
    quillon::FlexConfig articles;
    articles.spacing = 8;
    articles.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    quillon::ViewList rows;
    for (const HelpArticle& article : helpArticles()) rows.push_back(articleRow(colors, texts, article));
    parts.push_back(quillon::makeView<quillon::Column>(rows, articles));
    parts.push_back(quillon::makeView<quillon::SizedBox>(std::nullopt, 32.0));
    parts.push_back(quillon::makeView<HelpContact>());
    quillon::FlexConfig column;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    // The limit of 880 lies outside the padding, so the content itself is at most 880 − 2 × 32 =
    // 816 wide. The height has no upper limit, since the content scrolls.
    auto content = quillon::makeView<quillon::ConstrainedBox>(
        quillon::BoxConstraints{0, 880, 0, quillon::kInfinity},
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(32),
                                            quillon::makeView<quillon::Column>(parts, column)));
    // The background lies outside the scroll view, so it stays in place and covers the area beside
    // and below the content. On a page wider than 880 the `Align` centres the column and keeps it
    // at the top.
    return quillon::makeView<quillon::ColoredBox>(
        style::color(colors.backgroundPage),
        quillon::makeView<quillon::SingleChildScrollView>(
            quillon::makeView<quillon::Align>(quillon::Alignment::topCenter(), content)));
  }

 private:
  // Made once with the state and reused by each build, so the search text is kept when the page
  // rebuilds.
  std::shared_ptr<quillon::TextEditingController> search_ =
      std::make_shared<quillon::TextEditingController>();
};

}  // namespace

// The limit itself still gives two columns: 600 yields 2 and 600.5 yields 3. The result is never
// zero, which the card width's division relies on.
int helpGridColumns(double width) { return width > 600 ? 3 : 2; }

std::unique_ptr<quillon::State> HelpPage::createState() const { return std::make_unique<HelpPageState>(); }

}  // namespace tovik::product_ui
