/*
 * Builds the views that list projects, as a grid of cards or a stack of rows, for recent projects
 * and for catalogue items. The grids and the catalogue list copy their collection into a Themed
 * view, which looks up colours and texts when it is built and then makes one card or row per
 * project, in the order given. Cards share one frame, and the grid works out its columns at layout
 * time. Tap handlers hold copies of the callbacks and of the path or item, so they do not depend
 * on the collection that made them.
 */
#include "product_ui/widgets/projects_collections.h"

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_icon_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/corner_gradient.h"
#include "product_ui/widgets/recent_project_row.h"
#include "product_ui/widgets/templates_page.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {
// Named: the unity build joins this file's helpers with other pages'.
namespace projects_collection_parts {

namespace style = editor::studio_style;
using platform::ProjectListItem;
using platform::ProjectListItemState;
using project::TovikColors;

// Used both to work out the card width and to space the cards. The two uses must agree, or a full
// row no longer fits the width.
constexpr double kCardGap = 16;
// A cover 320 wide is 200 high.
constexpr double kCoverRatio = 1.6;
constexpr const char* kCloudGlyph = "☁";
constexpr const char* kProjectGlyph = "▦";

// The text stays on one line and ends in an ellipsis when too long, so a long project name cannot
// make its card or row taller than the others.
quillon::ViewRef oneLine(const std::string& text, double size, std::uint32_t colour, bool bold) {
  quillon::TextStyle look;
  look.color = style::color(colour);
  look.fontSize = size;
  if (bold) look.fontWeight = quillon::FontWeight::bold();
  auto shown = std::make_shared<quillon::Text>(text, look);
  shown->maxLines = 1;
  shown->overflow = quillon::TextOverflow::ellipsis;
  return shown;
}

// Leaves mainAxisSize at the library's default; callers that must shrink to their content set it
// to min themselves.
quillon::FlexConfig flex(double spacing, quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::center) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = cross;
  return config;
}

// A gradient face with a white glyph in its middle; `radius` rounds the corners it names.
quillon::ViewRef coverFace(std::pair<std::uint32_t, std::uint32_t> colours, const std::string& glyph,
                           quillon::BorderRadius radius) {
  auto face = std::make_shared<quillon::Container>(quillon::makeView<quillon::Center>(
      style::label(glyph, 28, quillon::Color(0xFFFFFFFF).withOpacity(0.85).value)));
  // The radius shapes the gradient itself. Cards pass an empty one, as their clip rounds the
  // cover, while the list row passes its left corners.
  face->decoration = CornerGradient::of(colours.first, colours.second, radius);
  return face;
}

// Gives the face a key in either case, so an item can be found by the same key whether or not it
// can be tapped.
quillon::ViewRef tappable(quillon::ViewRef face, std::function<void()> onTap, const std::string& key) {
  // Without a handler there is no detector at all, so the face does not take taps it cannot
  // answer. opening() relies on this for items that cannot be opened.
  if (!onTap) return quillon::makeView<quillon::KeyedSubtree>(std::move(face), quillon::makeValueKey(key));
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(face), quillon::makeValueKey(key));
  detector->onTap = std::move(onTap);
  // Opaque, so the gaps between texts and glyphs count as part of the face too.
  detector->behavior = quillon::HitTestBehavior::opaque;
  return detector;
}

// A card: the cover (1.6 wide to high, its overlay on top), then the name and the second line
// with the trailing control at their right.
quillon::ViewRef card(quillon::ViewRef cover, const std::string& name, const std::string& detail,
                      quillon::ViewRef trailing, const TovikColors& colors) {
  // Only the two top corners are rounded, by the same 12 as the card's box, because the cover's
  // lower edge meets the footer in a straight line.
  const quillon::BorderRadius top{quillon::Radius::circular(12), quillon::Radius::circular(12), {}, {}};
  auto lines = quillon::makeView<quillon::Column>(
      quillon::ViewList{oneLine(name, 14, colors.textPrimary, true), oneLine(detail, 12, colors.textMuted, false)},
      [] {
        quillon::FlexConfig column = flex(4, quillon::CrossAxisAlignment::start);
        column.mainAxisSize = quillon::MainAxisSize::min;
        return column;
      }());
  // The texts take the width the trailing control leaves, so a long name is cut short instead of
  // pushing the control out of the card.
  quillon::ViewList footer{quillon::makeView<quillon::Expanded>(lines)};
  // A null trailing control is left out, since the row should hold real views only; catalogue
  // cards pass null unless the item is in the cloud only.
  if (trailing) footer.push_back(trailing);
  auto below = quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(14),
                                                   quillon::makeView<quillon::Row>(std::move(footer), flex(8)));
  auto clipped = std::make_shared<quillon::ClipRRect>(top, quillon::makeView<quillon::AspectRatio>(kCoverRatio, cover));
  // Stretch gives the cover the full card width, from which its height follows; the min size below
  // keeps the card as high as its cover and footer.
  quillon::FlexConfig column = flex(0, quillon::CrossAxisAlignment::stretch);
  column.mainAxisSize = quillon::MainAxisSize::min;
  return style::box(quillon::makeView<quillon::Column>(quillon::ViewList{clipped, below}, column),
                    {.fill = colors.backgroundElevated, .outline = colors.borderSoft, .radius = 12});
}

// Cards in as many columns as the width holds, 16 apart both ways.
quillon::ViewRef cardGrid(std::vector<quillon::ViewRef> cards) {
  // The width is known only at layout, so the columns are worked out in this closure. It holds its
  // own copy of the card list and can run again when the width changes.
  return std::make_shared<quillon::LayoutBuilder>(
      [cards](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        const int columns = templateGridColumns(constraints.maxWidth);
        // The gaps are taken off before dividing. With 1000 of width and 3 columns, (1000 - 2 *
        // 16) / 3 is about 322.67, and three such cards with two gaps fill the 1000 again. The
        // column count must be at least 1.
        const double width = (constraints.maxWidth - (columns - 1) * kCardGap) / columns;
        quillon::ViewList cells;
        // The width is fixed but the height is left open, so each cell is as high as its card.
        for (const quillon::ViewRef& each : cards)
          cells.push_back(quillon::makeView<quillon::SizedBox>(width, std::nullopt, each));
        quillon::WrapConfig wrap;
        wrap.spacing = kCardGap;
        wrap.runSpacing = kCardGap;
        return quillon::makeView<quillon::Wrap>(std::move(cells), wrap);
      });
}

// Places rows 8 apart and stretches them to the full width, so they line up whatever their texts.
quillon::ViewRef stacked(std::vector<quillon::ViewRef> rows) {
  quillon::FlexConfig column = flex(8, quillon::CrossAxisAlignment::stretch);
  column.mainAxisSize = quillon::MainAxisSize::min;
  return quillon::makeView<quillon::Column>(quillon::ViewList(rows.begin(), rows.end()), column);
}

// A view built with the surroundings' colours and language.
class Themed : public quillon::StatelessView {
 public:
  using Build = std::function<quillon::ViewRef(const TovikColors&, const editor_ui::EditorLocalizations&,
                                               quillon::BuildContext&)>;
  // Takes the function by value and moves it in, so the view owns everything the function
  // captured.
  explicit Themed(Build make) : make(std::move(make)) {}
  // Kept rather than used up, since the same view can be built more than once.
  Build make;
  quillon::ViewRef build(quillon::BuildContext& context) const override {
    // The references handed over are meant for the length of this call. Whatever must live on,
    // such as a tap handler or the grid's card list, has to take copies.
    return make(project::TovikEditorTheme::of(context).colors,
                *editor_ui::editorLocalizationsOrEnglish(context), context);
  }
};
quillon::ViewRef themed(Themed::Build make) { return quillon::makeView<Themed>(std::move(make)); }

// Makes a card whose tap opens the project and whose trailing button drops it from the recents.
// The path serves as the key, the seed of the cover colours and the argument of both callbacks.
quillon::ViewRef recentCard(const editor::RecentProjectInfo& project, const RecentCollection& recents,
                            const TovikColors& colors, const editor_ui::EditorLocalizations& texts) {
  // The callback and path are copied into the handler, and an empty callback is checked at the
  // tap, so a collection without forget still shows a button that does nothing.
  auto forget = std::make_shared<editor_ui::TovikIconButton>(
      "✕", [forget = recents.forget, path = project.path] { if (forget) forget(path); },
      quillon::makeValueKey("projectsRemove-" + project.path));
  forget->tooltip = texts.projectsRemoveFromRecent();
  std::optional<std::chrono::system_clock::time_point> time;
  // Converted to the system clock's own tick, the type projectUpdatedLine takes. A project without
  // a time stays empty here and shows its path instead.
  if (project.time) time = std::chrono::time_point_cast<std::chrono::system_clock::duration>(*project.time);
  auto face = card(coverFace(recentProjectCover(project.path), kProjectGlyph, {}), project.name,
                   projectUpdatedLine(time, project.path, texts), forget, colors);
  // Unlike a catalogue card, this one gets a handler in every case; an empty open callback is
  // noticed at the tap.
  return tappable(face, [open = recents.open, path = project.path] { if (open) open(path); },
                  "projectsItem-" + project.path);
}

// Takes the id first, then the path, then the name. An item with id "a1" and a path gives
// "projectsItem-a1", so its key does not change when its path does. Items that have only a name
// need different names to get different keys.
std::string catalogueKey(const ProjectListItem& item) {
  return "projectsItem-" + item.id.value_or(item.path.value_or(item.name));
}

// Draws the button from a filled box instead of a button control. The callback receives the whole
// item, not just an id.
quillon::ViewRef downloadButton(const ProjectListItem& item, const CatalogueCollection& catalogue,
                                const TovikColors& colors, const editor_ui::EditorLocalizations& texts) {
  auto face = style::box(quillon::makeView<quillon::Row>(
                             quillon::ViewList{style::label("⤓", 12, 0xFFFFFFFF),
                                               style::label(texts.projectsDownload(), 12, 0xFFFFFFFF, true)},
                             [] {
                               quillon::FlexConfig row = flex(6);
                               row.mainAxisSize = quillon::MainAxisSize::min;
                               return row;
                             }()),
                         {.fill = colors.primary, .radius = 6});
  face->padding = quillon::EdgeInsets::symmetric(10, 6);
  // The handler stores a copy of the item, since the reference belongs to a collection that may be
  // gone by the time of the tap.
  return tappable(face, [download = catalogue.download, item] { if (download) download(item); },
                  "projectsDownload-" + item.id.value_or(""));
}

// Returns no handler for an item that is in the cloud only, even if it names a path, and none for
// an item without a path. tappable then makes a plain keyed view, which leaves a cloud-only item
// with its download button as its one action.
std::function<void()> opening(const ProjectListItem& item, const CatalogueCollection& catalogue) {
  if (item.state == ProjectListItemState::cloudOnly || !item.path) return nullptr;
  return [open = catalogue.open, path = *item.path] { if (open) open(path); };
}

const char* coverGlyph(const ProjectListItem& item) {
  return item.state == ProjectListItemState::cloudOnly ? kCloudGlyph : kProjectGlyph;
}

// Sets just top and right, so the badge keeps its own size and sits 12 in from the cover's upper
// right corner.
quillon::StackParentData badgeCorner() {
  quillon::StackParentData corner;
  corner.top = 12.0;
  corner.right = 12.0;
  return corner;
}

// Draws the same item as catalogueRow, with the same key, cover colours and tap rule, so switching
// between grid and list changes the look alone.
quillon::ViewRef catalogueCard(const ProjectListItem& item, const CatalogueCollection& catalogue,
                               const TovikColors& colors, const editor_ui::EditorLocalizations& texts,
                               quillon::BuildContext& context) {
  const bool cloudOnly = item.state == ProjectListItemState::cloudOnly;
  // The order matters: the gradient comes first and fills the cover, and the badge comes second to
  // lie on top of it.
  auto cover = quillon::makeView<quillon::Stack>(quillon::ViewList{
      quillon::Positioned::fill(coverFace(catalogueCover(item), coverGlyph(item), {})),
      std::make_shared<quillon::Positioned>(
          badgeCorner(),
          projectStateBadge(item.state, texts,
                            "projectsBadge-" + item.id.value_or(item.path.value_or(item.name)), context))});
  // An undated item shows its path, and one with neither date nor path gets an empty second line.
  auto face = card(cover, item.name, projectUpdatedLine(item.modifiedAt, item.path.value_or(""), texts),
                   cloudOnly ? downloadButton(item, catalogue, colors, texts) : nullptr, colors);
  return tappable(face, opening(item, catalogue), catalogueKey(item));
}

quillon::ViewRef catalogueRow(const ProjectListItem& item, const CatalogueCollection& catalogue,
                              const TovikColors& colors, const editor_ui::EditorLocalizations& texts,
                              quillon::BuildContext& context) {
  const bool cloudOnly = item.state == ProjectListItemState::cloudOnly;
  // The thumbnail touches the row's left edge, so only its left corners are rounded, by the same
  // 10 as the row's box.
  const quillon::BorderRadius left{quillon::Radius::circular(10), {}, {}, quillon::Radius::circular(10)};
  // 96 by 60 is the cards' 1.6 ratio in small.
  auto thumbnail = quillon::makeView<quillon::SizedBox>(96.0, 60.0, coverFace(catalogueCover(item), coverGlyph(item), left));
  // The name may shrink, the badge may not: a long name is cut short and the badge stays visible
  // beside it.
  auto first = quillon::makeView<quillon::Row>(
      quillon::ViewList{
          quillon::makeView<quillon::Flexible>(oneLine(item.name, 14, colors.textPrimary, true)),
          projectStateBadge(item.state, texts,
                            "projectsBadge-" + item.id.value_or(item.path.value_or(item.name)), context)},
      flex(8));
  quillon::FlexConfig lines = flex(4, quillon::CrossAxisAlignment::start);
  lines.mainAxisSize = quillon::MainAxisSize::min;
  auto details = quillon::makeView<quillon::Column>(
      quillon::ViewList{first, oneLine(projectUpdatedLine(item.modifiedAt, item.path.value_or(""), texts), 12,
                                       colors.textMuted, false)},
      lines);
  // The arrow stands where the download button would be, so the row has a trailing view in both
  // cases.
  quillon::ViewRef trailing =
      cloudOnly ? downloadButton(item, catalogue, colors, texts) : style::label("›", 16, colors.textMuted);
  // The empty box at the end adds 8 to the row's spacing of 12, which keeps the trailing control
  // 20 from the right edge while the thumbnail stays flush with the left.
  auto face =
      style::box(quillon::makeView<quillon::Row>(
                     quillon::ViewList{thumbnail, quillon::makeView<quillon::Expanded>(details), trailing,
                                       quillon::makeView<quillon::SizedBox>(8.0, std::nullopt)},
                     flex(12)),
                 {.fill = colors.backgroundElevated, .outline = colors.borderSoft, .radius = 10});
  return tappable(face, opening(item, catalogue), catalogueKey(item));
}

}  // namespace projects_collection_parts

namespace parts = projects_collection_parts;

// Follows the same choice as catalogueKey. A recent card seeds its cover with the path, so one
// project can have different colours in the two collections when it has an id.
std::pair<std::uint32_t, std::uint32_t> catalogueCover(const platform::ProjectListItem& item) {
  return recentProjectCover(item.id.value_or(item.path.value_or(item.name)));
}

std::string projectUpdatedLine(const std::optional<std::chrono::system_clock::time_point>& time,
                               const std::string& fallback, const editor_ui::EditorLocalizations& texts) {
  // The fallback is returned as it stands, even when empty, without the wording for a date.
  if (!time) return fallback;
  return texts.updatedWhen(projectDateText(*time));
}

// The closure owns a copy of the collection, because the cards are made when the view is built,
// after this function has returned.
quillon::ViewRef recentProjectsGrid(const RecentCollection& recents) {
  return parts::themed([recents](const project::TovikColors& colors,
                                 const editor_ui::EditorLocalizations& texts, quillon::BuildContext&) {
    std::vector<quillon::ViewRef> cards;
    for (const editor::RecentProjectInfo& project : recents.projects)
      cards.push_back(parts::recentCard(project, recents, colors, texts));
    return parts::cardGrid(std::move(cards));
  });
}

// Needs no Themed wrapper, as no colours or texts are used here. The last argument is the text the
// cards' keys also start with.
quillon::ViewRef recentProjectsList(const RecentCollection& recents) {
  std::vector<quillon::ViewRef> rows;
  for (const editor::RecentProjectInfo& project : recents.projects)
    rows.push_back(std::make_shared<RecentProjectRow>(project, recents.open, recents.forget, std::nullopt,
                                                      std::nullopt, "projectsItem"));
  return parts::stacked(std::move(rows));
}

// Keeps the order of the items, so the caller has to filter and sort them first.
quillon::ViewRef catalogueGrid(const CatalogueCollection& catalogue) {
  return parts::themed([catalogue](const project::TovikColors& colors,
                                   const editor_ui::EditorLocalizations& texts,
                                   quillon::BuildContext& context) {
    std::vector<quillon::ViewRef> cards;
    for (const platform::ProjectListItem& item : catalogue.items)
      cards.push_back(parts::catalogueCard(item, catalogue, colors, texts, context));
    return parts::cardGrid(std::move(cards));
  });
}

// Rows are made anew at each build with the current language and colours, from the copied items.
quillon::ViewRef catalogueList(const CatalogueCollection& catalogue) {
  return parts::themed([catalogue](const project::TovikColors& colors,
                                   const editor_ui::EditorLocalizations& texts,
                                   quillon::BuildContext& context) {
    std::vector<quillon::ViewRef> rows;
    for (const platform::ProjectListItem& item : catalogue.items)
      rows.push_back(parts::catalogueRow(item, catalogue, colors, texts, context));
    return parts::stacked(std::move(rows));
  });
}

// Themed as well, so a caller passes texts only and needs no colours at hand.
quillon::ViewRef projectsSectionHeader(const std::string& title, const std::string& glyph) {
  return parts::themed([title, glyph](const project::TovikColors& colors,
                                      const editor_ui::EditorLocalizations&,
                                      quillon::BuildContext&) -> quillon::ViewRef {
    return quillon::makeView<quillon::Row>(
        quillon::ViewList{editor::studio_style::label(glyph, 14, colors.textMuted), editor::studio_style::label(title, 14, colors.textPrimary, true)},
        parts::flex(8));
  });
}

quillon::ViewRef projectsEmptyState(const std::string& message) {
  return parts::themed([message](const project::TovikColors& colors, const editor_ui::EditorLocalizations&,
                                 quillon::BuildContext&) -> quillon::ViewRef {
    auto tile = editor::studio_style::box(quillon::makeView<quillon::Center>(editor::studio_style::label(parts::kProjectGlyph, 24, colors.primary)),
                           {.fill = colors.primarySoft, .radius = 14});
    tile->width = 56;
    tile->height = 56;
    quillon::FlexConfig column = parts::flex(16);
    column.mainAxisSize = quillon::MainAxisSize::min;
    // The key is on the outside, so it names the whole message area with its padding and not just
    // the tile.
    return quillon::makeView<quillon::KeyedSubtree>(
        quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::symmetric(0, 64),
            quillon::makeView<quillon::Center>(quillon::makeView<quillon::Column>(
                quillon::ViewList{tile, editor::studio_style::label(message, 17, colors.textPrimary, true)}, column))),
        quillon::makeValueKey(std::string("projectsEmpty")));
  });
}

}  // namespace tovik::product_ui
