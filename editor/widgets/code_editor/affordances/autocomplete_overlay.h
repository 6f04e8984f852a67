#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/completion/completion_item.h"
#include "project/design/tovik_colors.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

// The completion list drawn under the caret. The code editor view hosts it in its overlay
// stack with the proposals and selected index of its `AutocompleteController` and
// `_acceptCompletion` as `onAccept`. Give it a new list object for each trigger: a new list
// scrolls back to the top, while a new selected index over the same list scrolls that row into
// view.
class AutocompleteOverlay : public quillon::StatefulView {
 public:
  using Items = std::shared_ptr<const std::vector<analysis::CompletionItem>>;
  static constexpr double kRowHeight = 24;
  static constexpr double kMaxWidth = 400;
  static constexpr double kMaxHeight = 200;

  AutocompleteOverlay(Items items, int selectedIndex, std::function<void(const analysis::CompletionItem&)> onAccept,
                      quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), items(std::move(items)), selectedIndex(selectedIndex), onAccept(std::move(onAccept)) {}

  Items items;
  int selectedIndex = 0;
  std::function<void(const analysis::CompletionItem&)> onAccept;
  project::TovikColors colors = project::TovikColors::dark;

  // The offset that brings row `index` into a viewport of `viewport` pixels scrolled to `offset`,
  // limited to the scroll extents; none when the row is already fully shown.
  [[nodiscard]] static std::optional<double> offsetShowingRow(int index, double offset, double viewport,
                                                              double minExtent, double maxExtent);

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "AutocompleteOverlay"; }
};

}  // namespace tovik::editor
