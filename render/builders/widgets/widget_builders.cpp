/*
 * Passes one register by reference through a fixed series of group functions, so that all groups
 * add to the same object. The work is done in those functions; this one sets the order and keeps
 * no state of its own. The order of the includes differs from that of the calls and has no effect
 * on it.
 */
#include "render/builders/widgets/widget_builders.h"

#include "render/builders/components/tovik_component_builders.h"
#include "render/builders/widgets/animations/animations_builders.h"
#include "render/builders/widgets/boxes/boxes_builders.h"
#include "render/builders/widgets/buttons/buttons_builders.h"
#include "render/builders/widgets/chips/chips_builders.h"
#include "render/builders/widgets/dialogs/dialogs_builders.h"
#include "render/builders/widgets/effects/effects_builders.h"
#include "render/builders/widgets/flex/flex_builders.h"
#include "render/builders/widgets/focus_elements/focus_elements_builders.h"
#include "render/builders/widgets/forms/forms_builders.h"
#include "render/builders/widgets/gestures/gestures_builders.h"
#include "render/builders/widgets/images/images_builders.h"
#include "render/builders/widgets/pickers/pickers_builders.h"
#include "render/builders/widgets/page/page_builders.h"
#include "render/builders/widgets/menus/tovik_menu_builders.h"
#include "render/builders/widgets/popover/tovik_popover_builder.h"
#include "render/builders/widgets/logic/logic_builders.h"
#include "render/builders/widgets/markdown/markdown_builders.h"
#include "render/builders/widgets/publishers/publishers_builders.h"
#include "render/builders/widgets/scrolling/scrolling_builders.h"
#include "render/builders/widgets/selection/selection_builders.h"
#include "render/builders/widgets/slivers/sliver_builders.h"
#include "render/builders/widgets/tables/tables_builders.h"
#include "render/builders/widgets/surfaces/surfaces_builders.h"
#include "render/builders/widgets/text/text_builders.h"
#include "render/builders/widgets/text_input/text_input_builders.h"
#include "render/builders/widgets/tiles/tiles_builders.h"

namespace tovik::render {

// A new group needs both its include above and a call here; with the include alone the code still
// compiles, but the group's builders are not added by this function. Calling this twice runs every
// group again on the register it is given, since nothing here remembers an earlier call.
void addWidgetBuilders(TovikRegister& tovikRegister) {
  // The calls run one after another and no result is checked. An exception from one group leaves
  // this function at once: groups before it have already run, and those after it are not reached.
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
  addChipBuilders(tovikRegister);
  addTileBuilders(tovikRegister);
  addTableBuilders(tovikRegister);
  addPickerBuilders(tovikRegister);
  addPageBuilders(tovikRegister);
  addSurfaceBuilders(tovikRegister);
  addDialogBuilders(tovikRegister);
  addPopoverBuilders(tovikRegister);
  addMenuBuilders(tovikRegister);
  addLogicBuilders(tovikRegister);
  addAnimationBuilders(tovikRegister);
  addFocusElementBuilders(tovikRegister);
  addEffectBuilders(tovikRegister);
  addMarkdownBuilders(tovikRegister);
  // Declared under builders/components rather than builders/widgets, yet added through the same
  // register as the last step.
  addComponentBuilders(tovikRegister);
}

}  // namespace tovik::render
