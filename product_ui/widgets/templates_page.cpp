/*
 * Lists the project templates once when the page's state starts and shows them as a grid of cards.
 * Until the list arrives the page shows a progress ring, and an empty list gives a placeholder
 * tile. The grid picks its column count from the width it is laid out in, and each card paints a
 * gradient derived from the template's id. A tap on a card's button passes the id and name to the
 * callback the page was given.
 */
#include "product_ui/widgets/templates_page.h"

#include <array>
#include <optional>

#include "base/async/lifetime.h"
#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;
using project::TovikColors;

// Used both for working out the card width and for the spacing of the Wrap. The two have to agree,
// or a full row of cards would no longer fill the width exactly.
constexpr double kTemplateGap = 12;

// Pairs of start and end colours, picked by position from a hash of the id. Reordering the pairs
// or changing their number gives existing templates other colours.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 12> kTemplateGradients = {{
    {0xFF6938EF, 0xFF9B8AFB},
    {0xFF29C467, 0xFF9B8AFB},
    {0xFFF5A524, 0xFFE35B5B},
    {0xFF2563EB, 0xFF14B8A6},
    {0xFF9B8AFB, 0xFF29C467},
    {0xFFE35B5B, 0xFFF5A524},
    {0xFF6938EF, 0xFF29C467},
    {0xFF14B8A6, 0xFF2563EB},
    {0xFF9B8AFB, 0xFFF5A524},
    {0xFF29C467, 0xFF2563EB},
    {0xFF6938EF, 0xFFE35B5B},
    {0xFFF5A524, 0xFF9B8AFB},
}};

// The preview: the template's gradient from the top left corner to the bottom right one.
quillon::ViewRef templatePreview(const std::string& id) {
  const auto [from, to] = templateGradient(id);
  // The gradient's end points are given in pixels, so the size must be known before it can be
  // built; the LayoutBuilder supplies it at layout time.
  auto painted = std::make_shared<quillon::LayoutBuilder>(
      [from, to](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        const double width = constraints.maxWidth;
        const double height = constraints.maxHeight;
        quillon::BoxDecoration fill;
        fill.gradient =
            quillon::Gradient::linear({0, 0}, {width, height}, {style::color(from), style::color(to)});
        return quillon::makeView<quillon::DecoratedBox>(
            fill, quillon::makeView<quillon::Center>(style::label("▦", 28, 0xD9FFFFFF)));
      });
  // Fixes the shape from the width alone: a preview 320 wide is 200 high, so the cards of a row
  // have previews of equal height.
  return quillon::makeView<quillon::AspectRatio>(1.6, painted);
}

quillon::ViewRef templateCard(const project::ProjectTemplate& entry, const TovikColors& colors,
                              std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                              const TemplateUse& use) {
  auto description = std::make_shared<quillon::Text>(entry.description, quillon::TextStyle{});
  description->style.fontSize = 12;
  description->style.color = style::color(colors.textMuted);
  description->maxLines = 2;
  description->overflow = quillon::TextOverflow::ellipsis;
  auto name = style::label(entry.name, 14, colors.textPrimary, true);
  // The tap handler runs long after this call, when the entry reference may be gone, so it
  // captures its own copies of the id, the name and the callback.
  const std::string id = entry.id;
  const std::string title = entry.name;
  auto button = std::make_shared<editor_ui::TovikButton>(
      texts->templatesUse(),
      [use, id, title] {
        // The callback is optional; without one the button is still drawn and a tap does nothing.
        if (use) use(id, title);
      },
      editor_ui::TovikButtonVariant::secondary, quillon::makeValueKey("template-use-" + id));
  quillon::FlexConfig details;
  details.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  details.spacing = 6;
  quillon::FlexConfig column;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  column.mainAxisSize = quillon::MainAxisSize::min;
  auto body = quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::all(12),
      quillon::makeView<quillon::Column>(
          quillon::ViewList{name, description, quillon::makeView<quillon::SizedBox>(0.0, 4.0), button},
          details));
  auto face =
      style::box(quillon::makeView<quillon::Column>(quillon::ViewList{templatePreview(id), body}, column),
                 {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 12});
  // Cuts the preview to the card's rounded corners; its square top corners would otherwise stick
  // out past them.
  face->clipBehavior = quillon::Clip::antiAlias;
  return face;
}

// The builder runs at layout time, after this function has returned, so it owns the templates,
// colours, texts and callback by value.
quillon::ViewRef templateGrid(std::vector<project::ProjectTemplate> templates, const TovikColors& colors,
                              std::shared_ptr<const editor_ui::EditorLocalizations> texts, TemplateUse use) {
  return std::make_shared<quillon::LayoutBuilder>(
      [templates = std::move(templates), colors, texts, use](quillon::BuildContext&,
                                                             const quillon::BoxConstraints& constraints) {
        const double width = constraints.maxWidth;
        const int columns = templateGridColumns(width);
        // Takes the gaps between the columns off first and shares out the rest. A width of 1236
        // gives 4 columns, and (1236 - 3 * 12) / 4 makes each card 300 wide.
        const double cardWidth = (width - (columns - 1) * kTemplateGap) / columns;
        quillon::ViewList cards;
        // View keys are made from the ids, so ids must be unique within a list for the cards to be
        // told apart.
        for (const project::ProjectTemplate& entry : templates)
          cards.push_back(quillon::makeView<quillon::SizedBox>(
              cardWidth, std::nullopt, templateCard(entry, colors, texts, use),
              quillon::makeValueKey("template-card-" + entry.id)));
        quillon::WrapConfig wrap;
        wrap.spacing = kTemplateGap;
        wrap.runSpacing = kTemplateGap;
        return std::make_shared<quillon::Wrap>(std::move(cards), wrap,
                                               quillon::makeValueKey(std::string("templates-grid")));
      });
}

quillon::ViewRef templatesEmptyTile(const TovikColors& colors) {
  auto tile = std::make_shared<quillon::Container>(
      quillon::makeView<quillon::Center>(style::label("▦", 28, colors.textFaint)),
      quillon::makeValueKey(std::string("templates-empty")));
  tile->decoration =
      style::decoration({.fill = colors.backgroundSurface, .outline = colors.border, .radius = 12});
  tile->padding = quillon::EdgeInsets::all(48);
  return tile;
}

class TemplatesPageState : public quillon::StateOf<TemplatesPage> {
 public:
  void initState() override {
    // Without a lister the templates stay unset, and the page keeps showing the ring.
    if (!view().listTemplates) return;
    (void)list(view().listTemplates(), alive_.token());
  }
  // Ends the lifetime whose token the pending listing holds, so a result that arrives later is
  // dropped.
  void dispose() override { alive_.end(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
        editor_ui::editorLocalizationsOrEnglish(context);
    // Unset means not listed yet and an empty list means there are none, so the first test must
    // come before the list is looked into.
    quillon::ViewRef content;
    if (!templates_)
      content = quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::all(32),
          quillon::makeView<quillon::Center>(std::make_shared<quillon::CircularProgressIndicator>(
              style::color(colors.primary), 4, quillon::makeValueKey(std::string("templates-loading")))));
    else if (templates_->empty())
      content = templatesEmptyTile(colors);
    else
      content = templateGrid(*templates_, colors, texts, view().useTemplate);
    quillon::FlexConfig column;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    column.spacing = 20;
    return quillon::makeView<quillon::ColoredBox>(
        style::color(colors.backgroundPage),
        quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::all(32),
            quillon::makeView<quillon::Column>(
                quillon::ViewList{style::label(texts->helpTmpl(), 24, colors.textPrimary, true), content},
                column))));
  }

 private:
  // A failed listing leaves the ring: nothing can be used until a new page lists again.
  base::Future<void> list(base::Future<std::vector<project::ProjectTemplate>> listing,
                          base::LifetimeToken alive) {
    std::optional<std::vector<project::ProjectTemplate>> listed;
    try {
      listed = co_await listing;
    } catch (...) {
      co_return;
    }
    // The page may have been closed during the wait. The token is the coroutine's own copy and is
    // asked first, because mounted() reads this object, which may no longer exist.
    if (alive.ended() || !mounted()) co_return;
    setState([this, &listed] { templates_ = std::move(listed); });
  }

  base::Lifetime alive_;
  std::optional<std::vector<project::ProjectTemplate>> templates_;
};

}  // namespace

// The limits are exclusive: 1100 gives 3 columns and 1101 gives 4. The grid passes its own width,
// which is the page's less 32 of padding on each side, so a page 1164 wide still has 3.
int templateGridColumns(double width) {
  if (width > 1100) return 4;
  if (width > 800) return 3;
  if (width > 560) return 2;
  return 1;
}

// The same id gets the same pair each time, with nothing stored. Different ids can share a pair,
// since there are only twelve.
std::pair<std::uint32_t, std::uint32_t> templateGradient(const std::string& id) {
  // FNV-1a: stable across runs and builds, unlike std::hash.
  std::uint32_t hash = 2166136261u;
  // Bytes are read as unsigned so that those above 127 are not sign-extended on platforms where
  // char is signed, which would change the hash. The product wraps at 32 bits, as the algorithm
  // intends.
  for (const unsigned char c : id) hash = (hash ^ c) * 16777619u;
  // The id a hashes to 3826002220, which leaves 4 when divided by 12 and so picks the fifth pair.
  return kTemplateGradients[hash % kTemplateGradients.size()];
}

std::unique_ptr<quillon::State> TemplatesPage::createState() const {
  return std::make_unique<TemplatesPageState>();
}

}  // namespace tovik::product_ui
