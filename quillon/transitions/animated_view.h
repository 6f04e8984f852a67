#pragma once

#include <functional>
#include <memory>

#include "quillon/foundation/change_notifier.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// A view that builds again whenever its listenable (usually an animation) notifies.
class AnimatedView : public StatefulView {
 public:
  explicit AnimatedView(std::shared_ptr<Listenable> listenable, KeyRef key = nullptr)
      : StatefulView(std::move(key)), listenable(std::move(listenable)) {}
  std::shared_ptr<Listenable> listenable;
  virtual ViewRef build(BuildContext& context) const = 0;
  std::unique_ptr<State> createState() const override;
};

// Builds with a function each time the listenable notifies; `child` is handed through unchanged
// so that the part that does not move is not rebuilt.
class AnimatedBuilder : public AnimatedView {
 public:
  using BuildFunction = std::function<ViewRef(BuildContext&, const ViewRef& child)>;
  AnimatedBuilder(std::shared_ptr<Listenable> animation, BuildFunction builder, ViewRef child = nullptr,
                  KeyRef key = nullptr)
      : AnimatedView(std::move(animation), std::move(key)), builder(std::move(builder)), child(std::move(child)) {}
  BuildFunction builder;
  ViewRef child;
  ViewRef build(BuildContext& context) const override { return builder(context, child); }
};

}  // namespace quillon
