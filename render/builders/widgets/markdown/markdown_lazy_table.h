#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "quillon/foundation/color.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/markdown/markdown_table_measure.h"

namespace tovik::render {

// A table of more cells than this is built as its cells come into view.
inline constexpr std::size_t kWholeTableCells = 400;
// One of more rows than this scrolls in a box of its own of `kTableBoxRows` rows.
inline constexpr std::size_t kWholeTableRows = 60;
inline constexpr std::size_t kTableBoxRows = 30;

// The cell at a row (0 the header) and a column, to be shown at the layout's place for it.
using MarkdownCellBuilder = std::function<quillon::ViewRef(std::size_t row, std::size_t column)>;

// A large table scrolling sideways, and down in its own box when long: only the rows in view
// and the columns in view and a view either side of it are built.
class LazyMarkdownTable : public quillon::StatefulView {
 public:
  LazyMarkdownTable(std::shared_ptr<const MarkdownTableLayout> layout, MarkdownCellBuilder cell,
                    quillon::Color edgeColor, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), layout(std::move(layout)), cell(std::move(cell)), edgeColor(edgeColor) {}
  std::shared_ptr<const MarkdownTableLayout> layout;
  MarkdownCellBuilder cell;
  quillon::Color edgeColor;
  // Where it stands sideways.
  std::shared_ptr<quillon::ScrollController> sideways = std::make_shared<quillon::ScrollController>();
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::render
