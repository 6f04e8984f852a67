#pragma once

#include <functional>
#include <memory>

#include "quillon/foundation/change_notifier.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Rebuilds with the listenable's value whenever it notifies.
template <typename T>
class ValueListenableBuilder : public StatefulView {
 public:
  using BuildFunction = std::function<ViewRef(BuildContext&, const T&)>;
  ValueListenableBuilder(std::shared_ptr<ValueListenable<T>> listenable, BuildFunction builder, KeyRef key = nullptr)
      : StatefulView(std::move(key)), listenable(std::move(listenable)), builder(std::move(builder)) {}
  std::shared_ptr<ValueListenable<T>> listenable;
  BuildFunction builder;

  std::unique_ptr<State> createState() const override;
};

template <typename T>
class ValueListenableBuilderState : public StateOf<ValueListenableBuilder<T>> {
 public:
  void initState() override { listen(); }
  void didUpdateView(const View& old) override {
    if (static_cast<const ValueListenableBuilder<T>&>(old).listenable != this->view().listenable) listen();
  }
  void dispose() override { handle_.reset(); }
  ViewRef build(BuildContext& context) override {
    return this->view().builder(context, this->view().listenable->value());
  }

 private:
  void listen() {
    handle_ = this->view().listenable->addListener([this] { this->setState(); });
  }
  ListenerHandle handle_;
};

template <typename T>
std::unique_ptr<State> ValueListenableBuilder<T>::createState() const {
  return std::make_unique<ValueListenableBuilderState<T>>();
}

}  // namespace quillon
