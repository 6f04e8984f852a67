#pragma once

#include <map>
#include <memory>
#include <string>

#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/views/stateful_view.h"

namespace tovik::render {

using TovikSubscriptions = std::map<std::string, language::TovikSubscribeVariablePtr>;

// Base of views that act on a map of subscribed variables.
class TovikSubscriptionsWidget : public quillon::StatefulView {
 public:
  explicit TovikSubscriptionsWidget(TovikSubscriptions subscriptions, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), subscriptions(std::move(subscriptions)) {}
  TovikSubscriptions subscriptions;
};

// Coalesces changes of the subscribed variables into one reaction per turn of the event loop.
class TovikSubscriptionsWidgetState : public quillon::State {
 public:
  TovikSubscriptionsWidgetState();
  void initState() override;
  void didUpdateView(const quillon::View& oldView) override;
  void dispose() override;

 protected:
  // Called at most once per turn after one or more subscribed variables changed.
  virtual void onSubscriptionsChanged() = 0;
  const TovikSubscriptionsWidget& subscriptionsWidget() const {
    return static_cast<const TovikSubscriptionsWidget&>(viewBase());
  }

 private:
  void subscribe(const TovikSubscriptions& subscriptions);
  void unsubscribe(const TovikSubscriptions& subscriptions);
  void onChangeValue();
  void onChangeSubscriptions();

  bool pending_ = false;
  language::TovikListener listener_;
  // Microtasks may outlive the state.
  std::shared_ptr<TovikSubscriptionsWidgetState*> self_;
};

}  // namespace tovik::render
