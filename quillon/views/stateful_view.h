#pragma once

#include <functional>
#include <memory>

#include "quillon/views/element.h"

namespace quillon {

class State;

// A view whose element keeps a State object across rebuilds.
class StatefulView : public View {
 public:
  using View::View;
  virtual std::unique_ptr<State> createState() const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class StatefulElement;

class State {
 public:
  virtual ~State() = default;
  virtual ViewRef build(BuildContext& context) = 0;
  // Lifecycle: initState once, didChangeDependencies after it and whenever an inherited view
  // it reads changes, didUpdateView when the parent rebuilds it with a new view, dispose at the end.
  virtual void initState() {}
  virtual void didChangeDependencies() {}
  virtual void didUpdateView(const View& oldView) { (void)oldView; }
  virtual void deactivate() {}
  virtual void activate() {}
  virtual void dispose() {}

  // Runs `change` and rebuilds this state's subtree in the next frame.
  void setState(const std::function<void()>& change = {});
  bool mounted() const { return element_ != nullptr; }
  BuildContext& context() const;
  const View& viewBase() const;

 private:
  friend class StatefulElement;
  StatefulElement* element_ = nullptr;
};

// A state that knows its view type.
template <typename V>
class StateOf : public State {
 public:
  const V& view() const { return static_cast<const V&>(viewBase()); }
};

class StatefulElement : public ComponentElement {
 public:
  explicit StatefulElement(ViewRef view);
  ~StatefulElement() override;
  void mount(Element* parent, int slot) override;
  void update(const ViewRef& newView) override;
  void unmount() override;
  void didChangeDependencies() override;
  State& state() const { return *state_; }
  State* stateOrNull() const override { return state_.get(); }

 protected:
  ViewRef build() override;
  void activate() override;
  void deactivate() override;

 private:
  std::unique_ptr<State> state_;
  bool dependenciesChanged_ = false;
};

}  // namespace quillon
