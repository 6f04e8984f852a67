#include "render/builders/widgets/widget_builders.h"

#include "render/builders/widgets/animations/animations_builders.h"
#include "render/builders/widgets/boxes/boxes_builders.h"
#include "render/builders/widgets/buttons/buttons_builders.h"
#include "render/builders/widgets/effects/effects_builders.h"
#include "render/builders/widgets/flex/flex_builders.h"
#include "render/builders/widgets/focus_elements/focus_elements_builders.h"
#include "render/builders/widgets/forms/forms_builders.h"
#include "render/builders/widgets/gestures/gestures_builders.h"
#include "render/builders/widgets/images/images_builders.h"
#include "render/builders/widgets/logic/logic_builders.h"
#include "render/builders/widgets/publishers/publishers_builders.h"
#include "render/builders/widgets/scrolling/scrolling_builders.h"
#include "render/builders/widgets/selection/selection_builders.h"
#include "render/builders/widgets/slivers/sliver_builders.h"
#include "render/builders/widgets/text/text_builders.h"
#include "render/builders/widgets/text_input/text_input_builders.h"

namespace tovik::render {

void addWidgetBuilders(TovikRegister& tovikRegister) {
  addBoxBuilders(tovikRegister);
  addFlexBuilders(tovikRegister);
  addPublisherBuilders(tovikRegister);
  addTextBuilders(tovikRegister);
  addButtonBuilders(tovikRegister);
  addGestureBuilders(tovikRegister);
  addImageBuilders(tovikRegister);
  addSelectionBuilders(tovikRegister);
  addTextInputBuilders(tovikRegister);
  addFormsBuilders(tovikRegister);
  addScrollingBuilders(tovikRegister);
  addSliverBuilders(tovikRegister);
  addLogicBuilders(tovikRegister);
  addAnimationBuilders(tovikRegister);
  addFocusElementBuilders(tovikRegister);
  addEffectBuilders(tovikRegister);
}

}  // namespace tovik::render
