/*
 * Builds the wide card of one recent project and the small helpers other pages can share: the
 * path's cover colours, the state badge, the detail line and a date text. RecentProjectRow::build
 * reads the theme and the localisations from the context, then puts together cover, name line,
 * detail line and remove button inside one tap area. The row changes no state of its own; opening
 * and removing go out through the two callbacks with the project's path. That path also picks the
 * cover and ends the view keys, so two rows with the same prefix and path would share their keys.
 */
#include "product_ui/widgets/recent_project_row.h"

#include <ctime>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_icon_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"

namespace tovik::product_ui {
namespace recent_project_row_parts {

namespace style = editor::studio_style;
using project::TovikColors;

// Pairs of opaque ARGB colours, from and to. recentProjectCover takes the hash modulo 6, so the
// divisor has to change with the number of pairs; adding or reordering pairs gives existing
// projects other covers.
constexpr std::pair<std::uint32_t, std::uint32_t> kCovers[] = {
    {0xFF6938EF, 0xFF9B8AFB}, {0xFF29C467, 0xFF9B8AFB}, {0xFFF5A524, 0xFFE35B5B},
    {0xFF2563EB, 0xFF14B8A6}, {0xFF9B8AFB, 0xFF29C467}, {0xFFE35B5B, 0xFFF5A524},
};

// FNV-1a: the same on every run and machine, unlike std::hash.
std::uint32_t stablePathHash(const std::string& path) {
  // The bytes are read as unsigned char because a signed char above 0x7F would extend its sign
  // into the upper bits and give another hash. The product wraps modulo 2^32, which is defined for
  // unsigned arithmetic and is part of the algorithm.
  std::uint32_t hash = 2166136261u;
  for (const unsigned char c : path) hash = (hash ^ c) * 16777619u;
  return hash;
}

// Uses the machine's local zone, while projectDateText uses UTC. A time of 23:30 UTC on 5 March
// reads "6.3." here on a machine two hours ahead, and "5.3." there.
std::string dayMonthYear(editor::EditorTime time) {
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(time));
  // localtime_r fills this local struct instead of a shared static one, so calls on other threads
  // can't overwrite it.
  std::tm parts{};
  localtime_r(&seconds, &parts);
  // tm counts months from 0 and years from 1900: mday 5, mon 2 and year 125 become "5.3.2025".
  return std::to_string(parts.tm_mday) + "." + std::to_string(parts.tm_mon + 1) + "." +
         std::to_string(parts.tm_year + 1900);
}

// The look of one state. The label is a pointer to a member function, so the text is fetched from
// whichever localisations badge is given; the text colour serves the glyph as well.
struct Badge {
  const char* icon;
  std::string (editor_ui::EditorLocalizations::*label)() const;
  std::uint32_t text, fill;
};

Badge badgeOf(platform::ProjectListItemState state, const TovikColors& colors) {
  switch (state) {
    case platform::ProjectListItemState::cloudOnly:
      return {"☁", &editor_ui::EditorLocalizations::projectStateInCloud, colors.primary, colors.primarySoft};
    case platform::ProjectListItemState::downloaded:
      // The fill is the success colour at 15 percent opacity, turned back into the packed number
      // that Badge holds.
      return {"✓", &editor_ui::EditorLocalizations::projectStateOnDisk, colors.success,
              quillon::Color(colors.success).withOpacity(0.15).value};
    // Leaves the switch for the shared return below, which also covers a value without a case.
    case platform::ProjectListItemState::localOnly:
      break;
  }
  return {"▪", &editor_ui::EditorLocalizations::projectStateLocal, colors.textMuted,
          colors.backgroundSurface};
}

quillon::ViewRef badge(platform::ProjectListItemState state, const TovikColors& colors,
                       const editor_ui::EditorLocalizations& texts, const std::string& key) {
  const Badge look = badgeOf(state, colors);
  quillon::FlexConfig row;
  // The minimum main size keeps the chip as wide as its glyph and label instead of filling the
  // line.
  row.spacing = 4;
  row.mainAxisSize = quillon::MainAxisSize::min;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  auto chip = style::box(quillon::makeView<quillon::Row>(
                             quillon::ViewList{style::label(look.icon, 10, look.text),
                                               style::label((texts.*look.label)(), 10, look.text, true)},
                             row),
                         {.fill = look.fill, .radius = 4});
  chip->padding = quillon::EdgeInsets::symmetric(6, 2);
  return quillon::makeView<quillon::KeyedSubtree>(chip, quillon::makeValueKey(key));
}

quillon::ViewRef cover(const std::string& path, double width, double height) {
  // The gradient ends at the box's own width and height, so it runs corner to corner at whatever
  // size the caller passes.
  const auto [from, to] = recentProjectCover(path);
  quillon::BoxDecoration decoration;
  decoration.gradient =
      quillon::Gradient::linear({0, 0}, {width, height}, {quillon::Color(from), quillon::Color(to)});
  // Two corners get the card's radius of 10 and the other two stay square; change it together with
  // the radius in build.
  decoration.borderRadius =
      quillon::BorderRadius{quillon::Radius::circular(10), {}, {}, quillon::Radius::circular(10)};
  auto box = std::make_shared<quillon::Container>(quillon::makeView<quillon::Center>(
      style::label("▦", 20, quillon::Color(0xFFFFFFFF).withOpacity(0.85).value)));
  box->decoration = quillon::BoxDecorationPainter::of(decoration);
  box->width = width;
  box->height = height;
  return box;
}

// Text cut with an ellipsis after one line. build wraps both uses in a Flexible, so a long name or
// path gives way to its neighbours.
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

}  // namespace recent_project_row_parts

using namespace recent_project_row_parts;

// Depends on the path alone, so a moved project may change its cover. The path "a" hashes to
// 0xE40C292C, which leaves 4 modulo 6 and picks the fifth pair.
std::pair<std::uint32_t, std::uint32_t> recentProjectCover(const std::string& path) {
  return kCovers[stablePathHash(path) % 6];
}

std::string projectDateText(std::chrono::system_clock::time_point time) {
  // The date as the time is held, in UTC, whatever the machine's zone.
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(time)};
  // The floor above rounds to the earlier day before 1970 too: 31 December 1969 at 23:00 gives
  // "31.12.1969", where a plain cast towards zero would give 1 January 1970.
  return std::to_string(static_cast<unsigned>(day.day())) + "." +
         std::to_string(static_cast<unsigned>(day.month())) + "." + std::to_string(static_cast<int>(day.year()));
}

quillon::ViewRef projectStateBadge(platform::ProjectListItemState state,
                                   const editor_ui::EditorLocalizations& texts, const std::string& key,
                                   quillon::BuildContext& context) {
  return badge(state, project::TovikEditorTheme::of(context).colors, texts, key);
}

std::string recentProjectDetail(const editor::RecentProjectInfo& project,
                                const std::optional<std::string>& workspaceName,
                                const editor_ui::EditorLocalizations& texts) {
  // An empty workspace name counts as none. build makes the same test for the "▣" glyph, so the
  // two must agree or the glyph would stand before a date or path.
  if (workspaceName && !workspaceName->empty()) return *workspaceName;
  if (project.time) return texts.updatedWhen(dayMonthYear(*project.time));
  return project.path;
}

// Inside each initialiser's parentheses the name means the parameter, so the moves empty the
// arguments and not the members.
RecentProjectRow::RecentProjectRow(editor::RecentProjectInfo project,
                                   std::function<void(const std::string&)> open,
                                   std::function<void(const std::string&)> remove,
                                   std::optional<platform::ProjectListItemState> state,
                                   std::optional<std::string> subtitle, std::string keyPrefix)
    : project(std::move(project)),
      open(std::move(open)),
      remove(std::move(remove)),
      state(state),
      subtitle(std::move(subtitle)),
      keyPrefix(std::move(keyPrefix)) {}

quillon::ViewRef RecentProjectRow::build(quillon::BuildContext& context) const {
  const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations& texts = *editor_ui::editorLocalizationsOrEnglish(context);
  quillon::FlexConfig line;
  line.spacing = 8;
  line.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  quillon::ViewList first{
      quillon::makeView<quillon::Flexible>(oneLine(project.name, 14, colors.textPrimary, true))};
  // A row without a state shows no badge. With the default prefix and the path "/p/x" the key is
  // "recentProjectBadge-/p/x".
  if (state) first.push_back(badge(*state, colors, texts, keyPrefix + "Badge-" + project.path));
  const bool hasSubtitle = subtitle && !subtitle->empty();
  quillon::ViewList second;
  if (hasSubtitle) second.push_back(style::label("▣", 11, colors.textMuted));
  second.push_back(quillon::makeView<quillon::Flexible>(
      oneLine(recentProjectDetail(project, subtitle, texts), 12, colors.textMuted, false)));
  quillon::FlexConfig lines;
  lines.spacing = 4;
  lines.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  lines.mainAxisSize = quillon::MainAxisSize::min;
  quillon::FlexConfig secondLine = line;
  secondLine.spacing = 6;
  // The callback holds copies of the function and the path, so it doesn't depend on this row still
  // existing when the button is pressed. An empty function makes the press do nothing.
  auto removeButton = std::make_shared<editor_ui::TovikIconButton>(
      "✕",
      [remove = remove, path = project.path] {
        if (remove) remove(path);
      },
      quillon::makeValueKey(keyPrefix + "Remove-" + project.path));
  removeButton->tooltip = texts.projectsRemoveFromRecent();
  quillon::FlexConfig row;
  row.spacing = 12;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  // The text column is expanded and takes the width that cover and button leave. The last box of 4
  // adds to the row's spacing of 12, leaving 16 after the button.
  auto card = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{
              cover(project.path, thumbnailWidth, thumbnailHeight),
              quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                  quillon::ViewList{quillon::makeView<quillon::Row>(std::move(first), line),
                                    quillon::makeView<quillon::Row>(std::move(second), secondLine)},
                  lines)),
              removeButton, quillon::makeView<quillon::SizedBox>(4.0, std::nullopt)},
          row),
      {.fill = colors.backgroundElevated, .outline = colors.borderSoft, .radius = 10});
  auto tap =
      std::make_shared<quillon::GestureDetector>(card, quillon::makeValueKey(keyPrefix + "-" + project.path));
  tap->onTap = [open = open, path = project.path] {
    if (open) open(path);
  };
  // Lets the empty parts of the card answer a tap as well as the texts.
  tap->behavior = quillon::HitTestBehavior::opaque;
  return tap;
}

}  // namespace tovik::product_ui
