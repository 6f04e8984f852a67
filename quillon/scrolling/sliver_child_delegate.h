#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/views/element.h"

namespace quillon {

using IndexedViewBuilder = std::function<ViewRef(BuildContext&, int index)>;

// Builds the children of a lazy sliver by index. Without a count, the first index the builder
// gives no view for ends the list.
struct SliverChildBuilderDelegate {
  IndexedViewBuilder builder;
  std::optional<int> childCount;

  // The child at `index`, or null past the end.
  ViewRef build(BuildContext& context, int index) const {
    if (!builder || index < 0 || (childCount && index >= *childCount)) return nullptr;
    return builder(context, index);
  }
  // A delegate over views that exist already.
  static SliverChildBuilderDelegate fromList(ViewList children) {
    auto shared = std::make_shared<const ViewList>(std::move(children));
    return {[shared](BuildContext&, int i) { return (*shared)[size_t(i)]; }, int(shared->size())};
  }
};

}  // namespace quillon
