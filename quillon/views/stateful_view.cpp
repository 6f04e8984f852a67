#include "quillon/views/stateful_view.h"

#include "quillon/views/stateless_view.h"

namespace quillon {

std::unique_ptr<Element> StatelessView::createElement() const { return std::make_unique<StatelessElement>(self()); }

void StatelessElement::update(const ViewRef& newView) {
  ComponentElement::update(newView);
  markNeedsBuild();
  rebuild();
}

std::unique_ptr<Element> StatefulView::createElement() const { return std::make_unique<StatefulElement>(self()); }

void State::setState(const std::function<void()>& change) {
  if (change) change();
  if (element_) element_->markNeedsBuild();
}

BuildContext& State::context() const { return *element_; }

const View& State::viewBase() const { return element_->view(); }

StatefulElement::StatefulElement(ViewRef view)
    : ComponentElement(std::move(view)), state_(static_cast<const StatefulView&>(this->view()).createState()) {
  state_->element_ = this;
}

StatefulElement::~StatefulElement() = default;

void StatefulElement::mount(Element* parent, int slot) {
  Element::mount(parent, slot);
  state_->initState();
  state_->didChangeDependencies();
  rebuild();
}

ViewRef StatefulElement::build() {
  if (dependenciesChanged_) {
    dependenciesChanged_ = false;
    state_->didChangeDependencies();
  }
  return state_->build(*this);
}

void StatefulElement::update(const ViewRef& newView) {
  ViewRef old = viewRef();
  ComponentElement::update(newView);
  state_->didUpdateView(*old);
  markNeedsBuild();
  rebuild();
}

void StatefulElement::didChangeDependencies() {
  dependenciesChanged_ = true;
  ComponentElement::didChangeDependencies();
}

void StatefulElement::activate() {
  ComponentElement::activate();
  state_->activate();
}

void StatefulElement::deactivate() {
  state_->deactivate();
  ComponentElement::deactivate();
}

void StatefulElement::unmount() {
  state_->dispose();
  state_->element_ = nullptr;
  ComponentElement::unmount();
}

}  // namespace quillon
