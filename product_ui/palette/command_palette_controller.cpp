/*
 * Filters a fixed list of rows by a query, keeps a highlighted index into the matches and runs a
 * row's action. The matches are pointers into rows_, which no method here changes, so they stay
 * valid from one search to the next. handleAction turns action strings into calls to move and
 * activate.
 */
#include "product_ui/palette/command_palette_controller.h"

#include <algorithm>
#include <charconv>

#include "product_ui/palette/palette_catalogue.h"

namespace tovik::product_ui {

void CommandPaletteController::search(const std::string& query) {
  lastQuery_ = query;
  visible_.clear();
  for (const PaletteRow& row : rows_)
    if (paletteMatches(query, row.title)) visible_.push_back(&row);
  selection_ = 0;
  notifyListeners();
}

void CommandPaletteController::move(int delta) {
  if (visible_.empty()) return;
  // With three visible rows and selection 2, move(1) clamps 3 back to 2, and the listeners hear
  // nothing.
  const int moved = std::clamp(selection_ + delta, 0, static_cast<int>(visible_.size()) - 1);
  if (moved == selection_) return;
  selection_ = moved;
  notifyListeners();
}

void CommandPaletteController::activate(std::optional<int> index) {
  const int at = index.value_or(selection_);
  if (at < 0 || at >= static_cast<int>(visible_.size())) return;
  // The action may close the palette and so end this controller: it runs on a copy.
  const std::function<void()> action = visible_[at]->action;
  if (action) action();
}

bool CommandPaletteController::handleAction(const std::string& action) {
  static const std::string kSelect = "palette:select:";
  if (action == "palette:down") {
    move(1);
  } else if (action == "palette:up") {
    move(-1);
  } else if (action == "palette:activate") {
    activate();
  } else if (action.rfind(kSelect, 0) == 0) {
    const std::string number = action.substr(kSelect.size());
    int index = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    // The whole suffix must be a number: "palette:select:3" runs row 3, while "palette:select:3x"
    // runs nothing but still counts as handled.
    if (!number.empty() && error == std::errc() && end == number.data() + number.size()) activate(index);
  } else {
    return false;
  }
  return true;
}

}  // namespace tovik::product_ui
