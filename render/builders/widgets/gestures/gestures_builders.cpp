/*
 * Adds the gesture and pointer builders to the register it is given, in a single call.
 */
#include "render/builders/widgets/gestures/gestures_builders.h"

#include <memory>

#include "render/builders/widgets/gestures/tovik_dismissible_builder.h"
#include "render/builders/widgets/gestures/tovik_gesture_detector_builder.h"
#include "render/builders/widgets/gestures/tovik_ink_builders.h"
#include "render/builders/widgets/gestures/tovik_pointer_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addGestureBuilders(TovikRegister& tovikRegister) {
  // A new builder of this group has to be listed here to be added with the rest. The register
  // receives shared pointers, so the builders can outlive this function, and they are created anew
  // on each call.
  tovikRegister.addAllBuilders({
      std::make_shared<TovikGestureDetectorBuilder>(),
      std::make_shared<TovikListenerBuilder>(),
      std::make_shared<TovikMouseRegionBuilder>(),
      std::make_shared<TovikInkWellBuilder>(),
      std::make_shared<TovikInkResponseBuilder>(),
      std::make_shared<TovikAbsorbPointerBuilder>(),
      std::make_shared<TovikIgnorePointerBuilder>(),
      std::make_shared<TovikDismissibleBuilder>(),
  });
}

}  // namespace tovik::render
