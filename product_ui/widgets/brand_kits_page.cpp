/*
 * Draws the brand kits screen: a header with the kit count and an add button, a search box, source
 * chips with a grid or list switch, and the cards. The kits and the callbacks come from the widget
 * through view(), while the search text, the chosen source and the layout mode live in the page
 * state. A change to one of those goes through setState, and the rebuild filters the kits again
 * and lays out the cards from the width it is given. Opening, creating and deleting are handed to
 * the widget's callbacks, so the page itself does not alter the kit list.
 */
#include "product_ui/widgets/brand_kits_page.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>

#include "base/text/whitespace.h"
#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/controls/tovik_icon_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/brandkit/neutral_palette.h"
#include "product_ui/widgets/brand_kit_dialogs.h"
#include "product_ui/widgets/brand_kit_texts.h"
#include "product_ui/widgets/brand_kits_catalog.h"
#include "product_ui/widgets/product_choice_parts.h"
#include "product_ui/widgets/product_page_parts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/foundation/key.h"
#include "quillon/material/popup_menu.h"
#include "quillon/material/text_field.h"
#include "quillon/rendering/render_wrap.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;
using project::TovikColors;

// Leaves mainAxisSize at its default; the source badge and the chip row set it to min themselves
// because they must hug their contents.
quillon::FlexConfig kitsRow(double spacing) {
  quillon::FlexConfig row;
  row.spacing = spacing;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  return row;
}

// Children start at the left edge at their own width. The empty state and the card body replace
// that alignment after the call.
quillon::FlexConfig kitsColumn(double spacing) {
  quillon::FlexConfig column;
  column.spacing = spacing;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  return column;
}

const char* kitsSourceIcon(BrandKitSource source) {
  switch (source) {
    case BrandKitSource::figma:
      return "◈";
    case BrandKitSource::json:
      return "{}";
    case BrandKitSource::manual:
      return "✎";
    case BrandKitSource::instagram:
      break;
  }
  return "◎";
}

// The ellipsis needs a bounded width to cut against, so the callers place this label inside an
// Expanded.
quillon::ViewRef kitsOneLine(std::string text, double size, std::uint32_t argb, bool bold) {
  quillon::TextStyle look = page_parts::textStyle(size, argb);
  if (bold) look.fontWeight = quillon::FontWeight::bold();
  auto label = std::make_shared<quillon::Text>(std::move(text), look);
  label->maxLines = 1;
  label->overflow = quillon::TextOverflow::ellipsis;
  return label;
}

quillon::ViewRef kitsMonogram(const TovikColors& colors, const std::string& name) {
  auto tile = style::box(
      quillon::makeView<quillon::Center>(style::label(brandKitMonogram(name), 15, colors.primary, true)),
      {.fill = colors.primarySoft, .radius = 8});
  tile->width = 36;
  tile->height = 36;
  return tile;
}

// The menu button stores both closures and runs them later, so they hold their own copies of the
// colours, the texts pointer and the remove callback instead of the references passed in.
quillon::ViewRef kitsCardMenu(const TovikColors& colors,
                              std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                              const std::string& id, std::function<void()> remove) {
  auto menu = std::make_shared<quillon::PopupMenuButton>(
      [colors, texts] {
        // The key serves twice, as the value handed to onSelected and as the text key of the
        // label. Renaming one therefore means changing brandKitText and the comparison below as
        // well.
        auto entry = [texts](const char* key, std::uint32_t argb) {
          return quillon::PopupMenuItem{std::string(key), style::label(brandKitText(key, *texts), 13, argb)};
        };
        std::vector<quillon::PopupMenuItem> items = {entry("edit", colors.textPrimary),
                                                     entry("duplicate", colors.textPrimary),
                                                     entry("export", colors.textPrimary)};
        // Carries an empty any as its value, so it can't be mistaken for an entry with a string
        // key.
        quillon::PopupMenuItem divider{
            std::any(),
            quillon::makeView<quillon::ColoredBox>(style::color(colors.borderSoft),
                                                   quillon::makeView<quillon::SizedBox>(std::nullopt, 1.0)),
            9, false};
        items.push_back(divider);
        items.push_back(entry("delete", colors.error));
        return items;
      },
      quillon::makeValueKey("brandKitMenu-" + id));
  menu->onSelected = [remove = std::move(remove)](const std::any& value) {
    // The pointer cast gives null for a value that is not a std::string. The entries wrap their
    // key in std::string for this reason; a bare const char* would not match.
    const auto* chosen = std::any_cast<std::string>(&value);
    if (chosen && *chosen == "delete") remove();
  };
  menu->iconColor = style::color(colors.textMuted);
  menu->iconSize = 16;
  return menu;
}

// Draws at most five swatches and then the number left over: 8 colours give 5 swatches and "+3",
// exactly 5 give no counter, and none give an empty row.
quillon::ViewRef kitsSwatches(const TovikColors& colors, const BrandKitSummary& kit) {
  quillon::ViewList row;
  const std::size_t shown = std::min<std::size_t>(kit.colours.size(), 5);
  for (std::size_t i = 0; i < shown; ++i) {
    auto swatch =
        style::box(nullptr, {.fill = kit.colours[i].second, .outline = colors.borderSoft, .radius = 4});
    swatch->width = 20;
    swatch->height = 20;
    row.push_back(swatch);
  }
  if (kit.colours.size() > 5)
    row.push_back(style::label("+" + std::to_string(kit.colours.size() - 5), 12, colors.textMuted));
  return quillon::makeView<quillon::Row>(std::move(row), kitsRow(6));
}

// The label sits in a box of fixed width 60, so the font names of both lines start at the same
// place, and Expanded gives the font text the rest. A kit without matching fonts yields an empty
// column.
quillon::ViewRef kitsFontLines(const TovikColors& colors,
                               std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                               const BrandKitSummary& kit) {
  quillon::ViewList lines;
  for (const BrandKitFontRow& font : brandKitFontRows(kit))
    lines.push_back(quillon::makeView<quillon::Row>(
        quillon::ViewList{
            quillon::makeView<quillon::SizedBox>(
                60.0, std::nullopt, style::label(brandKitText(font.labelKey, *texts), 12, colors.textMuted)),
            quillon::makeView<quillon::Expanded>(kitsOneLine(font.font, 12, colors.textPrimary, font.bold))},
        kitsRow(0)));
  return quillon::makeView<quillon::Column>(std::move(lines), kitsColumn(4));
}

// Returns nullopt when there is nothing to show, so the card can leave the row out altogether
// instead of adding an empty one with its gap.
std::optional<quillon::ViewRef> kitsTokensLine(const TovikColors& colors,
                                               std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                                               const BrandKitSummary& kit) {
  // A missing spacing label and an empty one are treated alike from here on.
  const std::string spacing = kit.spacingLabel.value_or("");
  if (spacing.empty() && kit.logos.empty()) return std::nullopt;
  quillon::ViewList parts;
  if (!spacing.empty()) {
    parts.push_back(style::label("↔", 12, colors.textMuted));
    parts.push_back(style::label(spacing, 12, colors.textSecondary));
  }
  // The dot is a separator, so it appears only between two groups. A label of "8 px" with 2 logos
  // gives the arrow, "8 px", the dot, the half circle and the logo count.
  if (!spacing.empty() && !kit.logos.empty()) parts.push_back(style::label("•", 8, colors.textFaint));
  if (!kit.logos.empty()) {
    parts.push_back(style::label("◐", 12, colors.textMuted));
    parts.push_back(style::label(texts->brandKitLogosCount(static_cast<std::int64_t>(kit.logos.size())), 12,
                                 colors.textSecondary));
  }
  return quillon::makeView<quillon::Row>(std::move(parts), kitsRow(6));
}

quillon::ViewRef kitsSourceBadge(const TovikColors& colors,
                                 std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  auto badge = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{style::label(kitsSourceIcon(BrandKitSource::manual), 11, colors.textMuted),
                            style::label(brandKitText("manual", *texts), 11, colors.textSecondary)},
          [] {
            quillon::FlexConfig row = kitsRow(4);
            row.mainAxisSize = quillon::MainAxisSize::min;
            return row;
          }()),
      {.fill = colors.backgroundElevated, .radius = 6});
  badge->padding = quillon::EdgeInsets::symmetric(8, 3);
  return badge;
}

// Tells two cases apart: a catalogue without kits gets its own title and a hint, while kits that
// are all filtered out get just the "noMatch" title.
quillon::ViewRef kitsEmptyState(const TovikColors& colors,
                                std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                                bool catalogueEmpty) {
  quillon::FlexConfig column = kitsColumn(10);
  column.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  quillon::ViewList parts = {style::label("◆", 40, colors.textFaint),
                             style::label(brandKitText(catalogueEmpty ? "emptyTitle" : "noMatch", *texts), 15,
                                          colors.textPrimary, true)};
  if (catalogueEmpty) parts.push_back(style::label(brandKitText("emptyHint", *texts), 13, colors.textMuted));
  return quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::symmetric(0, 64),
      quillon::makeView<quillon::Center>(quillon::makeView<quillon::Column>(std::move(parts), column)));
}

// The mutable side of the page. It lives across rebuilds, whereas the views made in build are new
// each time, so whatever must survive a rebuild is a field here.
class BrandKitsPageState : public quillon::StateOf<BrandKitsPage> {
 public:
  void initState() override {
    search_ = std::make_shared<quillon::TextEditingController>();
    // The returned handle is kept in a field because it stands for the subscription. The listener
    // compares the texts first, so a notification that leaves the text as it was causes no
    // rebuild.
    listening_ = search_->addListener([this] {
      if (searchText_ == search_->text()) return;
      setState([this] { searchText_ = search_->text(); });
    });
  }
  // The listener captures this, so its handle is released first, while the controller is still
  // held. The controller is shared with the text field, and the reset drops only the page's own
  // reference.
  void dispose() override {
    listening_.reset();
    search_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    // Must come before the helpers below are called, since they read texts_ and do not look the
    // language up themselves. Looking it up on each build also picks up a changed language.
    texts_ = editor_ui::editorLocalizationsOrEnglish(context);
    quillon::FlexConfig column;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    column.spacing = 16;
    // The limit of 1120 includes the padding, so the content is at most 1120 - 2 * 32 = 1056 wide.
    // On wider windows the Align below keeps it centred at the top.
    auto content = quillon::makeView<quillon::ConstrainedBox>(
        quillon::BoxConstraints{0, 1120, 0, quillon::kInfinity},
        quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::all(32),
            quillon::makeView<quillon::Column>(
                quillon::ViewList{header(colors), searchBox(colors), filterRow(colors), kitsArea()},
                column)));
    return quillon::makeView<quillon::ColoredBox>(
        style::color(colors.backgroundPage),
        quillon::makeView<quillon::SingleChildScrollView>(
            quillon::makeView<quillon::Align>(quillon::Alignment::topCenter(), content)));
  }

 private:
  // The count covers the whole catalogue, not the kits that pass the filters, so it stays put
  // while the user searches.
  quillon::ViewRef header(const TovikColors& colors) {
    auto add = std::make_shared<editor_ui::TovikButton>(
        brandKitText("add", *texts_), [this] { createKit(); }, editor_ui::TovikButtonVariant::primary,
        quillon::makeValueKey(std::string("brandKitsAdd")));
    quillon::FlexConfig titles = kitsColumn(6);
    return quillon::makeView<quillon::Row>(
        quillon::ViewList{
            quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                quillon::ViewList{
                    style::label(brandKitText("title", *texts_), 26, colors.textPrimary, true),
                    style::label(texts_->brandKitsCount(static_cast<std::int64_t>(view().kits.size())), 13,
                                 colors.textSecondary)},
                titles)),
            add},
        kitsRow(16));
  }

  // The field is new on each build but gets the same controller, which is what carries the typed
  // text over.
  quillon::ViewRef searchBox(const TovikColors& colors) {
    auto field = std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("brandKitsSearch")));
    field->controller = search_;
    field->decoration = page_parts::bareInput(brandKitText("searchHint", *texts_), colors);
    field->style = page_parts::textStyle(14, colors.textPrimary);
    auto box = style::box(
        quillon::makeView<quillon::Row>(quillon::ViewList{style::label("⌕", 16, colors.textMuted),
                                                          quillon::makeView<quillon::Expanded>(field)},
                                        kitsRow(10)),
        {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 10});
    box->padding = quillon::EdgeInsets::symmetric(14, 0);
    box->height = 44;
    return box;
  }

  // The "all" chip is active exactly when filter_ is empty, and an empty optional equals no
  // source, so one chip at a time is lit.
  quillon::ViewRef filterRow(const TovikColors& colors) {
    quillon::ViewList chips = {choice_parts::chip(
        colors, brandKitText("all", *texts_), !filter_, [this] { setState([this] { filter_.reset(); }); },
        "brandKitsFilter-all")};
    for (BrandKitSource source : kBrandKitSources)
      chips.push_back(choice_parts::chip(
          colors, brandKitText(brandKitSourceName(source), *texts_), filter_ == source,
          [this, source] {
            // Tapping the active chip clears the filter: figma goes to none on a second tap, while
            // json moves it from figma to json. The explicit std::optional is needed because
            // nullopt and a bare enum value have no common type.
            setState([this, source] { filter_ = filter_ == source ? std::nullopt : std::optional(source); });
          },
          std::string("brandKitsFilter-") + brandKitSourceName(source)));
    // Makes one of the two layout buttons. Each sets grid_ to a fixed value instead of toggling
    // it, so pressing the active one changes nothing.
    auto mode = [this](const char* icon, const char* tooltip, bool grid) {
      auto button = std::make_shared<editor_ui::TovikIconButton>(
          icon, [this, grid] { setState([this, grid] { grid_ = grid; }); },
          quillon::makeValueKey(std::string(grid ? "brandKitsGrid" : "brandKitsList")));
      button->tooltip = brandKitText(tooltip, *texts_);
      button->active = grid_ == grid;
      return button;
    };
    // Inside a horizontal scroll view the row has to take its natural width, hence min. The
    // scroller is wrapped in Expanded below, so the chips scroll in the space left over and the
    // layout buttons stay in view.
    quillon::FlexConfig chipRow = kitsRow(8);
    chipRow.mainAxisSize = quillon::MainAxisSize::min;
    auto scroller = std::make_shared<quillon::SingleChildScrollView>(
        quillon::makeView<quillon::Row>(std::move(chips), chipRow));
    scroller->scrollDirection = quillon::Axis::horizontal;
    return quillon::makeView<quillon::Row>(
        quillon::ViewList{quillon::makeView<quillon::Expanded>(scroller), mode("▦", "gridView", true),
                          mode("☰", "listView", false)},
        kitsRow(4));
  }

  // Filters once per build, then waits for the layout to learn the width. The builder runs after
  // this method has returned, so it owns a copy of the filtered list.
  quillon::ViewRef kitsArea() {
    std::vector<BrandKitSummary> shown = filterBrandKits(view().kits, filter_, searchText_);
    return quillon::makeView<quillon::LayoutBuilder>(
        [this, shown](quillon::BuildContext& context,
                      const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
          const auto& colors = project::TovikEditorTheme::of(context).colors;
          // The test is on the filtered list, but the message depends on the full one, so a search
          // without hits is not reported as an empty catalogue.
          if (shown.empty()) return kitsEmptyState(colors, texts_, view().kits.empty());
          const double width = constraints.maxWidth;
          const int columns = grid_ ? brandKitGridColumns(width) : 1;
          // Takes the gaps off before dividing: a width of 1056 gives 3 columns and (1056 - 2 *
          // 12) / 3 = 344 per card. The 12 must match wrap.spacing below, because a larger gap
          // would push the last card of a row onto the next one. In list mode the single card gets
          // the full width.
          const double cardWidth = (width - (columns - 1) * 12.0) / columns;
          quillon::ViewList cards;
          for (const BrandKitSummary& kit : shown) cards.push_back(card(colors, kit, cardWidth));
          quillon::WrapConfig wrap;
          wrap.spacing = 12;
          wrap.runSpacing = 12;
          return quillon::makeView<quillon::Wrap>(std::move(cards), wrap);
        });
  }

  // Fixes the width and leaves the height to the content, so cards in one row may differ in
  // height. The menu's callback holds its own copy of the kit, since the reference is not
  // guaranteed to last until the user picks an entry.
  quillon::ViewRef card(const TovikColors& colors, const BrandKitSummary& kit, double width) {
    quillon::FlexConfig title = kitsColumn(3);
    quillon::ViewList parts = {
        quillon::makeView<quillon::Row>(
            quillon::ViewList{
                kitsMonogram(colors, kit.name),
                quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                    quillon::ViewList{kitsOneLine(kit.name, 14, colors.textPrimary, true),
                                      style::label(std::string(kitsSourceIcon(BrandKitSource::manual)) + " " +
                                                       brandKitText("manual", *texts_) + " · " +
                                                       texts_->updatedWhen(kit.updatedAgo),
                                                   11, colors.textMuted)},
                    title)),
                kitsCardMenu(colors, texts_, kit.id, [this, kit] { remove(kit); })},
            kitsRow(10)),
        kitsSwatches(colors, kit), kitsFontLines(colors, texts_, kit)};
    if (std::optional<quillon::ViewRef> tokens = kitsTokensLine(colors, texts_, kit))
      parts.push_back(*tokens);
    // The card's column stretches its children, so the Align takes the full width and lets the
    // badge keep its own size at the left.
    parts.push_back(
        quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(), kitsSourceBadge(colors, texts_)));
    quillon::FlexConfig column = kitsColumn(12);
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    auto face = style::box(quillon::makeView<quillon::Column>(std::move(parts), column),
                           {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 12});
    face->padding = quillon::EdgeInsets::all(16);
    auto tap =
        std::make_shared<quillon::GestureDetector>(face, quillon::makeValueKey("brandKitCard-" + kit.id));
    // Copies the callback and the id, so a tap needs neither the page state nor the kit. An empty
    // onOpen makes the tap do nothing.
    tap->onTap = [open = view().onOpen, id = kit.id] {
      if (open) open(id);
    };
    return quillon::makeView<quillon::SizedBox>(width, std::nullopt, tap);
  }

  // Hands over the whole kit, not just its id, and shows no prompt of its own; without an onDelete
  // callback nothing happens.
  void remove(const BrandKitSummary& kit) {
    if (view().onDelete) view().onDelete(kit);
  }

  // The future is dropped on purpose, as a button handler has nothing to wait for. The texts and
  // the create callback are copied at this moment, before the dialog opens.
  void createKit() { (void)askAndCreate(context(), texts_, view().onCreate); }

  // Static, so that nothing after the await can reach the page state, which may be disposed while
  // the dialog is open. The context is a reference and is used only before the await; the texts
  // and the callback are held by value.
  static base::Future<void> askAndCreate(quillon::BuildContext& context,
                                         std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                                         std::function<void(const std::string&)> create) {
    base::Future<std::optional<std::string>> asked = promptBrandKitName(context, texts);
    const std::optional<std::string> name = co_await asked;
    // A cancelled dialog ends here, apart from the case of a confirmed but blank name, which is
    // caught below.
    if (!name) co_return;
    // "  Studio  " is created as "Studio", while a name of blanks becomes empty and creates
    // nothing.
    const std::string trimmed(base::trim(*name));
    if (!trimmed.empty() && create) create(trimmed);
  }

  std::shared_ptr<quillon::TextEditingController> search_;
  quillon::ListenerHandle listening_;
  // The text the cards were last filtered by, kept apart from the controller so the listener can
  // tell a real change.
  std::string searchText_;
  // Empty means that all sources are shown.
  std::optional<BrandKitSource> filter_;
  bool grid_ = true;
  // Starts with the English texts so the pointer has a value before the first build replaces it.
  std::shared_ptr<const editor_ui::EditorLocalizations> texts_ =
      editor_ui::lookupEditorLocalizationsByName("en");
};

}  // namespace

std::unique_ptr<quillon::State> BrandKitsPage::createState() const {
  return std::make_unique<BrandKitsPageState>();
}

}  // namespace tovik::product_ui
