#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quillon/painting/text_style.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// A material-style drop-down menu: an outlined field that shows the chosen entry's label and
// opens a menu of labelled entries. Choosing reports the entry's index and puts its label in
// the field; a new initial selection from the owner replaces what the field shows.
class DropdownMenu : public StatefulView {
 public:
  explicit DropdownMenu(std::vector<std::string> entries, KeyRef key = nullptr)
      : StatefulView(std::move(key)), entries(std::move(entries)) {}
  // The entries' labels.
  std::vector<std::string> entries;
  std::optional<int> initialSelection;
  std::function<void(int index)> onSelected;
  ViewRef label;
  std::optional<std::string> hintText;
  // Absent: as wide as it is allowed, at most its widest entry.
  std::optional<double> width;
  std::optional<double> menuHeight;
  bool enabled = true;
  std::optional<TextStyle> textStyle;
  std::unique_ptr<State> createState() const override;

  static constexpr double kHeight = 56.0;
};

}  // namespace quillon
