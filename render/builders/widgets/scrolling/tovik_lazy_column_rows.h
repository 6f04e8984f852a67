#pragma once

// The rows of a Column built lazily in a scroll view (see tovik_lazy_scroll_column.h), and the
// view that carries them, by whose type the readers of the whole tree find them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "quillon/views/stateless_view.h"

namespace tovik::render {

class TovikRegister;

// What the rows need to be built one at a time. The elements are held weakly, as the views built
// for a document never keep its elements alive.
struct TovikLazyColumnRows {
  std::vector<std::weak_ptr<language::TovikElement>> elements;
  TovikRegister* tovikRegister = nullptr;
  double spacing = 0;
  bool stretch = true;
  // The row of each anchor (`key: "#name"`) in the rows' trees, read the first time one is looked for.
  std::optional<std::map<std::string, int>> anchors;
  // Whether the variables the rows declare have been made for a reader of the document's state.
  bool variablesMounted = false;

  std::optional<int> rowOfAnchor(const std::string& id);
};

// The lazy form of the column: shows its child, and holds the rows.
class TovikLazyColumnView : public quillon::StatelessView {
 public:
  TovikLazyColumnView(std::shared_ptr<TovikLazyColumnRows> rows, quillon::ViewRef child)
      : rows(std::move(rows)), child(std::move(child)) {}
  std::shared_ptr<TovikLazyColumnRows> rows;
  quillon::ViewRef child;
  quillon::ViewRef build(quillon::BuildContext&) const override { return child; }
};

}  // namespace tovik::render
