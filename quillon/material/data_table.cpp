/*
 * Lays a table out as a row of column strips in front of a stack of horizontal bands. Each strip
 * holds one column's heading and cells, while the bands carry the heading colour, row fills and
 * dividers. Nothing links the two layers: they line up because both step through the heading, then
 * a divider and a row for each data row, with the same TableMetrics heights. A change to the
 * vertical layout of one must be made in the other.
 */
#include "quillon/material/data_table.h"

#include <algorithm>

#include "quillon/layout/intrinsic_box.h"
#include "quillon/material/control_glyph.h"
#include "quillon/selection/checkbox.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

constexpr double kDefaultRowHeight = 48;
constexpr double kDefaultHeadingHeight = 56;
constexpr double kSortArrowSize = 18;

struct TableMetrics {
  double heading, row, margin, spacing, divider;
};

// The height is fixed whatever the content, which keeps the cell level with its band. The width is
// left open for the column to decide, and a null child becomes an empty box.
ViewRef cellBox(ViewRef child, double height, bool numeric) {
  return makeView<SizedBox>(std::nullopt, height,
                            makeView<Align>(numeric ? Alignment::centerRight() : Alignment::centerLeft(),
                                            child ? child : SizedBox::shrink(), 1.0));
}

}  // namespace

double DataTable::dataRowHeight() const {
  const double least = dataRowMinHeight.value_or(kDefaultRowHeight);
  // The maximum only caps the minimum and never lets a row grow: 60 with a maximum of 52 gives 52,
  // while an unset minimum with a maximum of 80 stays at 48. Negative results become 0.
  return std::max(0.0, dataRowMaxHeight ? std::min(least, *dataRowMaxHeight) : least);
}

bool DataTable::showsCheckboxes() const {
  return showCheckboxColumn &&
         std::any_of(rows.begin(), rows.end(), [](const DataRow& r) { return r.onSelectChanged != nullptr; });
}

ViewRef DataTable::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  // The values fill the struct by position, so their order must match its fields.
  const TableMetrics m{std::max(0.0, headingRowHeight.value_or(kDefaultHeadingHeight)), dataRowHeight(),
                       std::max(0.0, horizontalMargin.value_or(24)),
                       std::max(0.0, columnSpacing.value_or(56)),
                       std::max(0.0, dividerThickness.value_or(1))};
  const TextStyle headingStyle = theme.textTheme.titleSmall.merge(TextStyle{.color = scheme.onSurface()});
  const TextStyle cellStyle = theme.textTheme.bodyMedium.merge(TextStyle{.color = scheme.onSurface()});

  ViewList tableColumns;
  const bool checkboxes = showsCheckboxes();
  const std::size_t count = columns.size() + (checkboxes ? 1 : 0);
  for (std::size_t c = 0; c < count; ++c) {
    const bool checkboxColumn = checkboxes && c == 0;
    // In the checkbox column c - 1 wraps round to a huge number, but that branch does not read
    // index. After it, c = 1 maps to columns[0].
    const std::size_t index = checkboxes ? c - 1 : c;
    ViewList cells;
    if (checkboxColumn) {
      // The blank heading pushes the first checkbox below the heading band.
      cells.push_back(makeView<SizedBox>(std::nullopt, m.heading));
      for (const DataRow& row : rows) {
        auto box = std::make_shared<Checkbox>(row.selected);
        // A row without a handler still takes up a cell, with no onChanged set, so that the rows
        // below stay level.
        if (row.onSelectChanged)
          box->onChanged = [changed = row.onSelectChanged](std::optional<bool> v) {
            changed(v.value_or(false));
          };
        cells.push_back(makeView<SizedBox>(std::nullopt, m.divider, nullptr));
        cells.push_back(cellBox(box, m.row, false));
      }
    } else {
      const DataColumn& column = columns[index];
      ViewRef label = column.label;
      // The sort index counts data columns only, without the checkbox column, and an index outside
      // them shows no arrow.
      if (sortColumnIndex && *sortColumnIndex == static_cast<int>(index)) {
        ViewRef arrow =
            makeView<ControlGlyph>(sortAscending ? ControlGlyphKind::arrowUp : ControlGlyphKind::arrowDown,
                                   kSortArrowSize, scheme.onSurface());
        FlexConfig row;
        row.mainAxisSize = MainAxisSize::min;
        ViewRef gap = makeView<SizedBox>(2.0, std::nullopt);
        // A numeric label gets its arrow in front, so the text keeps its right edge in line with
        // the numbers below.
        label =
            makeView<Row>(column.numeric ? ViewList{arrow, gap, label} : ViewList{label, gap, arrow}, row);
      }
      cells.push_back(cellBox(makeView<DefaultTextStyle>(headingStyle, label), m.heading, column.numeric));
      for (const DataRow& row : rows) {
        ViewRef cell = index < row.cells.size() ? row.cells[index].child : nullptr;
        // An empty gap as tall as the divider, whose line is painted by the band behind it.
        cells.push_back(makeView<SizedBox>(std::nullopt, m.divider, nullptr));
        cells.push_back(cellBox(makeView<DefaultTextStyle>(cellStyle, cell ? cell : SizedBox::shrink()),
                                m.row, column.numeric));
      }
    }
    FlexConfig config;
    config.mainAxisSize = MainAxisSize::min;
    // Stretching gives each cell the full strip width, so right-aligned cells share one edge.
    // IntrinsicWidth below sets that width from the widest cell.
    config.crossAxisAlignment = CrossAxisAlignment::stretch;
    // Inner edges get half the spacing each, so neighbours stand a full spacing apart. With the
    // defaults, three columns are padded 24 and 28, 28 and 28, 28 and 24.
    const double start = c == 0 ? m.margin : m.spacing / 2;
    const double end = c + 1 == count ? m.margin : m.spacing / 2;
    tableColumns.push_back(
        makeView<Padding>(EdgeInsets::fromLTRB(start, 0, end, 0),
                          makeView<IntrinsicWidth>(makeView<Column>(std::move(cells), config))));
  }
  FlexConfig rowConfig;
  rowConfig.mainAxisSize = MainAxisSize::min;
  rowConfig.crossAxisAlignment = CrossAxisAlignment::start;
  ViewRef foreground = makeView<Row>(std::move(tableColumns), rowConfig);

  // Behind the cells: the heading and row colours and the dividers, across the whole width.
  ViewList bands;
  bands.push_back(makeView<SizedBox>(std::nullopt, m.heading,
                                     makeView<ColoredBox>(headingRowColor.value_or(colors::transparent))));
  for (const DataRow& row : rows) {
    bands.push_back(
        makeView<SizedBox>(std::nullopt, m.divider, makeView<ColoredBox>(scheme.outlineVariant())));
    Color fill = row.color.value_or(dataRowColor.value_or(colors::transparent));
    // The selection tint is blended over the table-wide fill, and a row with its own colour is not
    // tinted.
    if (row.selected && !row.color) fill = scheme.primary().withOpacity(0.08).alphaBlendOver(fill);
    bands.push_back(makeView<SizedBox>(std::nullopt, m.row, makeView<ColoredBox>(fill)));
  }
  FlexConfig bandConfig;
  bandConfig.crossAxisAlignment = CrossAxisAlignment::stretch;
  // Filling makes the bands take the stack's size, which the foreground sets. Being first in the
  // stack puts them behind the cells.
  ViewRef background = Positioned::fill(makeView<Column>(std::move(bands), bandConfig));
  return makeView<Stack>(ViewList{background, foreground});
}

}  // namespace quillon
