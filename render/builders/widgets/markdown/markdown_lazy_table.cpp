/*
 * Shows a large table while building only part of it. The state listens to the sideways scroll
 * controller and keeps in built_ the range of columns that the rows are built with; a new range is
 * chosen when the columns in view leave it. Rows are made on demand by a list of fixed row height,
 * inside a horizontal scroll view that shares the controller. Column ranges are half-open: the
 * second index is one past the last column.
 */
#include "render/builders/widgets/markdown/markdown_lazy_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "quillon/layout/decoration.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/scrolling/scroll_physics.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"

namespace tovik::render {
namespace {

using Columns = std::pair<std::size_t, std::size_t>;

// The columns from the first whose right edge passes `from` to the last whose left edge is before `to`.
Columns columnsBetween(const MarkdownTableLayout& layout, double from, double to) {
  // columnLefts holds one more entry than there are columns, the last being the right edge. For
  // lefts 0, 50, 120, 200, the span from 60 to 130 gives {1, 3}: column 1 ends at 120, past 60,
  // and column 2 starts at 120, before 130.
  const std::vector<double>& lefts = layout.columnLefts;
  if (layout.columns() == 0) return {0, 0};
  const auto first = std::upper_bound(lefts.begin() + 1, lefts.end(), from) - lefts.begin() - 1;
  const auto end = std::lower_bound(lefts.begin(), lefts.end() - 1, to) - lefts.begin();
  // The end is never below the first, as tableRow subtracts the two as unsigned numbers.
  return {std::size_t(first), std::max(std::size_t(first), std::size_t(end))};
}

quillon::ViewRef tableRow(const LazyMarkdownTable& table, std::size_t row, Columns columns) {
  const MarkdownTableLayout& layout = *table.layout;
  quillon::ViewList cells;
  cells.reserve(columns.second - columns.first + 1);
  // A blank box as wide as the skipped columns keeps the others at their places, so the scroll
  // offset means the same whichever columns are built.
  if (columns.first > 0) cells.push_back(quillon::makeView<quillon::SizedBox>(layout.columnLefts[columns.first], layout.rowHeight));
  for (std::size_t c = columns.first; c < columns.second; ++c)
    cells.push_back(quillon::makeView<quillon::SizedBox>(layout.columnLefts[c + 1] - layout.columnLefts[c],
                                                         layout.rowHeight, table.cell(row, c)));
  quillon::FlexConfig config;
  config.mainAxisSize = quillon::MainAxisSize::min;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  return quillon::makeView<quillon::Row>(std::move(cells), config);
}

class LazyMarkdownTableState : public quillon::StateOf<LazyMarkdownTable> {
 public:
  void initState() override { listen_(); }

  void didUpdateView(const quillon::View& old) override {
    if (static_cast<const LazyMarkdownTable&>(old).sideways != view().sideways) listen_();
  }

  // The width it shows decides the columns built, so they are chosen as it is laid out.
  quillon::ViewRef build(quillon::BuildContext&) override {
    return quillon::makeView<quillon::LayoutBuilder>(
        [this](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
          // Set before holdsView_ and around_, which both read it. An unbounded width counts as
          // the whole table's.
          shownWidth_ = std::isfinite(constraints.maxWidth) ? constraints.maxWidth : view().layout->width();
          if (!holdsView_()) built_ = around_();
          return grid_();
        });
  }

 private:
  void listen_() {
    listening_ = view().sideways->addListener([this] {
      // Scrolling within the built columns costs no rebuild.
      if (holdsView_() || !mounted()) return;
      built_ = around_();
      setState([] {});
    });
  }

  // Whether the columns built hold those in view.
  bool holdsView_() const {
    const double at = view().sideways->offset();
    const Columns needed = columnsBetween(*view().layout, at, at + shownWidth_);
    // The empty range built_ starts with never counts as holding the view, so the first layout
    // always chooses one.
    return built_.second > built_.first && needed.first >= built_.first && needed.second <= built_.second;
  }

  // The columns in view and a whole view either side, so that a scroll builds again only once it
  // has passed a view.
  Columns around_() const {
    const double at = view().sideways->offset();
    // At offset 500 and a width of 300 this spans 200 to 1100, so the view can move 300 either way
    // before it needs other columns.
    return columnsBetween(*view().layout, at - shownWidth_, at + 2 * shownWidth_);
  }

  quillon::ViewRef grid_() const {
    const LazyMarkdownTable& table = view();
    const MarkdownTableLayout& layout = *table.layout;
    // A table of 60 rows stands at full height; one of 61 gets a box 30 rows high and scrolls
    // inside it.
    const double height =
        layout.rowHeight * double(layout.rows > kWholeTableRows ? kTableBoxRows : layout.rows);
    // Rows are built later, as they scroll into view, so the builder shares ownership of the table
    // and carries its own copy of the column range.
    auto shown = std::static_pointer_cast<const LazyMarkdownTable>(table.self());
    auto rows = quillon::ListView::builder(
        [shown, columns = built_](quillon::BuildContext&, int row) { return tableRow(*shown, std::size_t(row), columns); },
        int(layout.rows));
    rows->itemExtent = layout.rowHeight;
    quillon::BoxDecoration outer;
    quillon::Border edges;
    edges.top = edges.left = quillon::BorderSide{table.edgeColor, kMarkdownCellEdge};
    outer.border = edges;
    quillon::ViewRef grid = quillon::makeView<quillon::DecoratedBox>(
        std::move(outer), quillon::makeView<quillon::SizedBox>(layout.width(), height, rows));
    auto scroll = std::make_shared<quillon::SingleChildScrollView>(std::move(grid));
    scroll->scrollDirection = quillon::Axis::horizontal;
    scroll->controller = table.sideways;
    scroll->physics = std::make_shared<quillon::ClampingScrollPhysics>();
    return scroll;
  }

  quillon::ListenerHandle listening_;
  double shownWidth_ = 0;
  Columns built_{0, 0};
};

}  // namespace

std::unique_ptr<quillon::State> LazyMarkdownTable::createState() const {
  return std::make_unique<LazyMarkdownTableState>();
}

}  // namespace tovik::render
