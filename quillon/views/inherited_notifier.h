#pragma once

#include <cstdint>
#include <memory>

#include "quillon/foundation/change_notifier.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// The inherited part of a NotifierScope: one revision per notification, so that dependents
// rebuild whenever the notifier speaks, not only when the notifier itself is replaced.
template <typename N, typename Tag>
class InheritedNotifierView : public InheritedView {
 public:
  InheritedNotifierView(std::shared_ptr<N> notifier, std::uint64_t revision, ViewRef child)
      : InheritedView(std::move(child)), notifier(std::move(notifier)), revision(revision) {}
  std::shared_ptr<N> notifier;
  std::uint64_t revision;
  bool updateShouldNotify(const InheritedView& oldView) const override {
    const auto& old = static_cast<const InheritedNotifierView&>(oldView);
    return old.notifier != notifier || old.revision != revision;
  }
};

// Puts a change notifier into the view tree; `Tag` (usually the deriving scope) keeps scopes
// over the same notifier type apart.
template <typename N, typename Tag>
class NotifierScope : public StatefulView {
 public:
  NotifierScope(std::shared_ptr<N> notifier, ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), notifier(std::move(notifier)), child(std::move(child)) {}
  std::shared_ptr<N> notifier;
  ViewRef child;

  // The notifier of the nearest scope of this kind, or null; the asking view depends on it.
  static N* of(BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<InheritedNotifierView<N, Tag>>();
    return scope ? scope->notifier.get() : nullptr;
  }

  std::unique_ptr<State> createState() const override;
};

template <typename N, typename Tag>
class NotifierScopeState : public StateOf<NotifierScope<N, Tag>> {
 public:
  void initState() override { listen(); }
  void didUpdateView(const View& old) override {
    if (static_cast<const NotifierScope<N, Tag>&>(old).notifier != this->view().notifier) listen();
  }
  void dispose() override { handle_.reset(); }
  ViewRef build(BuildContext&) override {
    return makeView<InheritedNotifierView<N, Tag>>(this->view().notifier, revision_, this->view().child);
  }

 private:
  void listen() {
    handle_.reset();
    if (!this->view().notifier) return;
    handle_ = this->view().notifier->addListener([this] { this->setState([this] { ++revision_; }); });
  }
  ListenerHandle handle_;
  std::uint64_t revision_ = 0;
};

template <typename N, typename Tag>
std::unique_ptr<State> NotifierScope<N, Tag>::createState() const {
  return std::make_unique<NotifierScopeState<N, Tag>>();
}

}  // namespace quillon
