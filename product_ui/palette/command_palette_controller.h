#pragma once

#include <optional>
#include <string>
#include <vector>

#include "product_ui/palette/palette_row.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::product_ui {

// The palette's catalogue, the rows matching the last search and the highlighted one.
class CommandPaletteController : public quillon::ChangeNotifier {
 public:
  explicit CommandPaletteController(std::vector<PaletteRow> rows) : rows_(std::move(rows)) {}

  const std::vector<PaletteRow>& rows() const { return rows_; }
  // Empty until the first search.
  const std::vector<const PaletteRow*>& visible() const { return visible_; }
  int selection() const { return selection_; }
  const std::string& lastQuery() const { return lastQuery_; }

  // The matching rows in catalogue order, the first one selected.
  void search(const std::string& query);
  // Clamped to the visible rows; no wrap-around.
  void move(int delta);
  // Runs the row at the index (the selection when none); out of range does nothing.
  void activate(std::optional<int> index = std::nullopt);

  // The "palette:" actions of the palette document other than closing; false for any other.
  bool handleAction(const std::string& action);

 private:
  std::vector<PaletteRow> rows_;
  std::vector<const PaletteRow*> visible_;
  int selection_ = 0;
  std::string lastQuery_;
};

}  // namespace tovik::product_ui
