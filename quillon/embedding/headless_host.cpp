#include "quillon/embedding/headless_host.h"

#include <cmath>

namespace quillon {

HeadlessHost::HeadlessHost(Size logicalSize, double devicePixelRatio, int64_t viewId) : viewId_(viewId) {
  binding_ = WidgetsQuillonBinding::instance();
  if (!binding_) {
    ownedBinding_ = std::make_unique<WidgetsQuillonBinding>();
    binding_ = ownedBinding_.get();
  }
  PlatformViewMetrics m;
  m.viewId = viewId;
  m.physicalSize = {std::round(logicalSize.width * devicePixelRatio), std::round(logicalSize.height * devicePixelRatio)};
  m.devicePixelRatio = devicePixelRatio;
  binding_->addView(m);
}

HeadlessHost::~HeadlessHost() {
  if (!ownedBinding_) binding_->removeView(viewId_);
}

void HeadlessHost::setRootView(ViewRef root) { binding_->attachRootView(viewId_, std::move(root)); }

void HeadlessHost::resize(Size logicalSize, double devicePixelRatio) {
  PlatformViewMetrics m = *binding_->viewMetrics(viewId_);
  m.physicalSize = {std::round(logicalSize.width * devicePixelRatio), std::round(logicalSize.height * devicePixelRatio)};
  m.devicePixelRatio = devicePixelRatio;
  binding_->updateViewMetrics(m);
}

void HeadlessHost::pump() { binding_->drawFrame(); }

Image HeadlessHost::render(ViewRef root) {
  setRootView(std::move(root));
  pump();
  return frame();
}

void HeadlessHost::sendPointer(PointerChange change, Offset p, int buttons, int pointer) {
  const double ratio = binding_->viewMetrics(viewId_)->devicePixelRatio;
  PointerData d;
  d.viewId = viewId_;
  d.change = change;
  d.pointerIdentifier = pointer;
  d.physicalX = p.dx * ratio;
  d.physicalY = p.dy * ratio;
  d.buttons = change == PointerChange::up ? 0 : buttons;
  binding_->handlePointerDataPacket({{d}});
}

void HeadlessHost::tap(Offset p) {
  sendPointer(PointerChange::down, p);
  sendPointer(PointerChange::up, p);
}

}  // namespace quillon
