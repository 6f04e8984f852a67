#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillon/gestures/pointer_event.h"
#include "quillon/painting/image.h"
#include "quillon/views/binding.h"

namespace quillon {

// Renders a view tree at a given size and pixel ratio into an image, with no display.
class HeadlessHost {
 public:
  // Uses the process's binding, or makes one (owned by this host) when there is none.
  HeadlessHost(Size logicalSize, double devicePixelRatio = 1.0, int64_t viewId = 0);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  WidgetsQuillonBinding& binding() { return *binding_; }
  int64_t viewId() const { return viewId_; }

  void setRootView(ViewRef root);
  void resize(Size logicalSize, double devicePixelRatio);
  // Runs one frame.
  void pump();
  // The last frame, in physical pixels.
  const Image& frame() const { return binding_->lastFrame(viewId_); }
  // Shows `root`, runs a frame and gives the picture.
  Image render(ViewRef root);
  std::vector<uint8_t> encodePng() const { return frame().encodePng(); }

  // Pointer input at logical positions, as the platform would send it.
  void sendPointer(PointerChange change, Offset logicalPosition, int buttons = kPrimaryButton, int pointer = 1);
  void tap(Offset logicalPosition);

 private:
  std::unique_ptr<WidgetsQuillonBinding> ownedBinding_;
  WidgetsQuillonBinding* binding_;
  int64_t viewId_;
};

}  // namespace quillon
