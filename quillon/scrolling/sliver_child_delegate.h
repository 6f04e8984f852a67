#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/views/element.h"

namespace quillon {

using IndexedViewBuilder = std::function<ViewRef(BuildContext&, int index)>;
// The index the child with this key has now; none when it is gone or unknown.
using ChildIndexFinder = std::function<std::optional<int>(const Key& key)>;

// Builds the children of a lazy sliver by index. Without a count, the first index the builder
// gives no view for ends the list.
struct SliverChildBuilderDelegate {
  IndexedViewBuilder builder;
  std::optional<int> childCount;
  // With it, a built child whose item moved keeps its element (and state) at its new index.
  ChildIndexFinder findChildIndex;
  // With it, the children that left the view last keep their elements, detached, so that coming
  // back (a jump back to where the user was) does not build them again; as many as were shown.
  bool keepsLeftChildren = false;

  // The child at `index`, or null past the end.
  ViewRef build(BuildContext& context, int index) const {
    if (!builder || index < 0 || (childCount && index >= *childCount)) return nullptr;
    return builder(context, index);
  }
  // Items with a separator between each two: item i at 2i, separator i at 2i + 1.
  static SliverChildBuilderDelegate separated(IndexedViewBuilder item, IndexedViewBuilder separator,
                                              int itemCount) {
    auto build = [item = std::move(item), separator = std::move(separator)](BuildContext& context, int i) {
      return i % 2 == 0 ? item(context, i / 2) : separator(context, i / 2);
    };
    return {std::move(build), itemCount > 0 ? 2 * itemCount - 1 : 0};
  }
  // A delegate over views that exist already.
  static SliverChildBuilderDelegate fromList(ViewList children) {
    auto shared = std::make_shared<const ViewList>(std::move(children));
    return {[shared](BuildContext&, int i) { return (*shared)[size_t(i)]; }, int(shared->size())};
  }
};

}  // namespace quillon
