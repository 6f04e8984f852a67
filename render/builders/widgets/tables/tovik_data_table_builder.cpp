/*
 * Turns a DataTable element into a quillon DataTable. The children are sorted by slot id: "column"
 * children become the headings, and "row" children become rows whose own children are the cells.
 * Columns come first, because their number fixes how many cells a row gets. Attributes on the
 * slots are read raw, while those on the table itself go through params and the parameter table.
 */
#include "render/builders/widgets/tables/tovik_data_table_builder.h"

#include "quillon/material/data_table.h"
#include "render/builders/widgets/tables/tovik_slot_raw.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {
namespace {

// A cell or heading must hold a view, so an element that builds to null is replaced by an empty
// box and still keeps its place.
quillon::ViewRef viewOrEmpty(const language::TovikElementPtr& element) {
  quillon::ViewRef view = buildWidgetFromTovikElement(element);
  return view ? view : tovikEmptyBox();
}

// Makes a row exactly as wide as the table. With 3 columns, a row of 2 cells gets one empty cell
// added at the end, and a row of 5 keeps its first 3.
quillon::DataRow rowOf(const language::TovikElementPtr& slot, std::size_t columns) {
  quillon::DataRow row;
  for (const language::TovikElementPtr& cell : tovikIncludedChildren(*slot)) {
    if (row.cells.size() == columns) break;
    row.cells.push_back({viewOrEmpty(cell)});
  }
  while (row.cells.size() < columns) row.cells.push_back(quillon::DataCell::empty());
  row.selected = tovikRawIsTrue(*slot, "selected");
  row.color = tovikRowColor(tovikRawAttribute(*slot, "color"));
  return row;
}

}  // namespace

std::optional<quillon::Color> tovikRowColor(const language::TovikValue& raw) {
  if (raw.isNone()) return std::nullopt;
  // The cast keeps the low 32 bits, so -1 becomes 0xFFFFFFFF. The top byte is alpha: 0x00FF0000 is
  // a fully transparent red, and opaque red needs 0xFFFF0000.
  if (raw.isInt()) return quillon::Color(static_cast<std::uint32_t>(raw.asInt()));
  return TovikValueParser::tryParseColor(raw).value_or(quillon::Color(0xFF000000));
}

quillon::ViewRef TovikDataTableBuilder::build(const TovikParamsPtr& params,
                                              const std::vector<language::TovikElementPtr>& children) const {
  const std::vector<language::TovikElementPtr> columnSlots = tovikSlotChildren(children, "column");
  // A table without columns has nothing to line cells up with, so the rows are not even built.
  if (columnSlots.empty()) return tovikEmptyBox();
  std::vector<quillon::DataColumn> columns;
  for (const language::TovikElementPtr& slot : columnSlots) {
    // The column child is itself built as the heading's view, and its numeric and tooltip
    // attributes are read from the same element.
    quillon::DataColumn column{viewOrEmpty(slot), std::nullopt, tovikRawIsTrue(*slot, "numeric")};
    const language::TovikValue tooltip = tovikRawAttribute(*slot, "tooltip");
    if (!tooltip.isNone()) column.tooltip = language::tovikTextForm(tooltip);
    columns.push_back(std::move(column));
  }
  // The rows have to be filled before the DataTable is created below, since columns is moved from
  // there and its size is needed here. Column and row children may be mixed; each group keeps its
  // own order.
  std::vector<quillon::DataRow> rows;
  for (const language::TovikElementPtr& slot : tovikSlotChildren(children, "row"))
    rows.push_back(rowOf(slot, columns.size()));

  const TovikParamTable& table = *paramTable();
  const TovikParams& p = *params;
  auto view = std::make_shared<quillon::DataTable>(std::move(columns), std::move(rows), p.getWidgetKey());
  view->headingRowColor = p.getColor("headingRowColor");
  view->dataRowColor = p.getColor("dataRowColor");
  view->sortColumnIndex = tovikTableGet<std::optional<int>>(p, table, "sortColumnIndex");
  view->sortAscending = tovikTableGet<bool>(p, table, "sortAscending");
  view->dataRowMinHeight = tovikTableGet<std::optional<double>>(p, table, "dataRowMinHeight");
  view->dataRowMaxHeight = tovikTableGet<std::optional<double>>(p, table, "dataRowMaxHeight");
  view->headingRowHeight = tovikTableGet<std::optional<double>>(p, table, "headingRowHeight");
  view->horizontalMargin = tovikTableGet<std::optional<double>>(p, table, "horizontalMargin");
  view->columnSpacing = tovikTableGet<std::optional<double>>(p, table, "columnSpacing");
  view->dividerThickness = tovikTableGet<std::optional<double>>(p, table, "dividerThickness");
  view->showCheckboxColumn = tovikTableGet<bool>(p, table, "showCheckboxColumn");
  return view;
}

const TovikParamTable* TovikDataTableBuilder::paramTable() const {
  // The slot names at the end are the same texts that build passes to tovikSlotChildren, so they
  // must change together.
  static const TovikParamTable table{
      "A display-only material-style data table; children with id \"column\" are the columns, with id "
      "\"row\" the rows.",
      {
          tovikNamedParam("headingRowColor", "Color?", "Colour of the heading row."),
          tovikNamedParam("dataRowColor", "Color?", "Colour of the data rows."),
          tovikNamedParam("sortColumnIndex", "int?", "The column that shows the sort arrow."),
          tovikNamedParam("sortAscending", "bool", "Whether the arrow points up.", "true"),
          tovikNamedParam("dataRowMinHeight", "double?", "Least height of a data row."),
          tovikNamedParam("dataRowMaxHeight", "double?", "Greatest height of a data row."),
          tovikNamedParam("headingRowHeight", "double?", "Height of the heading row."),
          tovikNamedParam("horizontalMargin", "double?", "Space before the first and after the last column."),
          tovikNamedParam("columnSpacing", "double?", "Space between columns."),
          tovikNamedParam("dividerThickness", "double?", "Thickness of the lines between rows."),
          tovikNamedParam("showCheckboxColumn", "bool", "Whether selectable rows show a checkbox.", "true"),
      },
      {{std::string("column"), false}, {std::string("row"), false}},
      false};
  return &table;
}

}  // namespace tovik::render
