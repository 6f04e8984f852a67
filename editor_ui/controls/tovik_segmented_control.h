#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "quillon/views/stateless_view.h"

namespace tovik::editor_ui {

// The equal-width segments of a segmented control, one per label; `selected` is the index of the
// selected one (−1 for none). A tap on a segment calls `onTap` with its index, selected or not.
quillon::ViewRef tovikSegmentedRow(quillon::BuildContext& context, const std::vector<std::string>& labels,
                                   int selected, std::function<void(int)> onTap);

// A row of options of which one is selected; a tap on any segment reports that option's value.
template <class T>
class TovikSegmentedControl : public quillon::StatelessView {
 public:
  using Option = std::pair<std::string, T>;
  TovikSegmentedControl(std::vector<Option> options, T selected, std::function<void(const T&)> onChanged,
                        quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)),
        options(std::move(options)),
        selected(std::move(selected)),
        onChanged(std::move(onChanged)) {}
  std::vector<Option> options;
  T selected;
  std::function<void(const T&)> onChanged;

  quillon::ViewRef build(quillon::BuildContext& context) const override {
    std::vector<std::string> labels;
    int index = -1;
    for (std::size_t i = 0; i < options.size(); ++i) {
      labels.push_back(options[i].first);
      if (index < 0 && options[i].second == selected) index = static_cast<int>(i);
    }
    std::vector<T> values;
    for (const Option& option : options) values.push_back(option.second);
    auto changed = onChanged;
    return tovikSegmentedRow(context, labels, index, [changed, values](int i) {
      if (changed) changed(values[static_cast<std::size_t>(i)]);
    });
  }
};

}  // namespace tovik::editor_ui
