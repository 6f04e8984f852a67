#pragma once

#include <memory>

#include "quillon/foundation/change_notifier.h"
#include "quillon/views/element.h"
#include "quillon/views/inherited_view.h"

namespace tovik::app {

// Tells a content generation's subtree which generation it shows, so that while the cross-fade
// still draws an outgoing generation only the current one claims the process's global keys.
class ContentGenerationScope : public quillon::InheritedView {
 public:
  ContentGenerationScope(int generation, std::shared_ptr<quillon::ValueNotifier<int>> current,
                         quillon::ViewRef child)
      : InheritedView(std::move(child)), generation(generation), current(std::move(current)) {}
  int generation;
  std::shared_ptr<quillon::ValueNotifier<int>> current;
  bool updateShouldNotify(const InheritedView& oldView) const override {
    const auto& old = static_cast<const ContentGenerationScope&>(oldView);
    return old.generation != generation || old.current != current;
  }
  bool isCurrent() const { return !current || current->value() == generation; }
  // The nearest scope, or null outside any content generation; the caller becomes a dependant.
  static const ContentGenerationScope* of(quillon::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<ContentGenerationScope>();
  }
};

}  // namespace tovik::app
