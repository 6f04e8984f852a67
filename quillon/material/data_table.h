#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

struct DataColumn {
  ViewRef label;
  std::optional<std::string> tooltip;
  // Numeric columns align their label and cells to the end.
  bool numeric = false;
};

struct DataCell {
  ViewRef child;
  // The empty cell: nothing drawn, no room taken beyond the row.
  static DataCell empty() { return {}; }
};

struct DataRow {
  std::vector<DataCell> cells;
  bool selected = false;
  std::optional<Color> color;
  // Rows with a handler can be selected, and only they get a checkbox.
  std::function<void(bool)> onSelectChanged;
};

// A material-style data table: a heading row of column labels over rows of cells, each column
// as wide as its widest cell, rows parted by dividers. Rows with fewer cells than columns are
// filled with empty cells and extra cells are dropped.
class DataTable : public StatelessView {
 public:
  DataTable(std::vector<DataColumn> columns, std::vector<DataRow> rows, KeyRef key = nullptr)
      : StatelessView(std::move(key)), columns(std::move(columns)), rows(std::move(rows)) {}

  std::vector<DataColumn> columns;
  std::vector<DataRow> rows;
  std::optional<int> sortColumnIndex;
  bool sortAscending = true;
  std::optional<Color> headingRowColor, dataRowColor;
  std::optional<double> dataRowMinHeight, dataRowMaxHeight, headingRowHeight;
  std::optional<double> horizontalMargin, columnSpacing, dividerThickness;
  bool showCheckboxColumn = true;

  // The height every data row is given.
  double dataRowHeight() const;
  // Whether the checkbox column is shown: asked for, and some row can be selected.
  bool showsCheckboxes() const;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
