#include "app/entry/detached_views.h"

#include "quillon/views/build_owner.h"
#include "quillon/views/global_key.h"
#include "render/scaling/scaled_widgets_quillon_binding.h"

namespace tovik::app {

void disposeDetachedViews() {
  render::ScaledWidgetsQuillonBinding* binding = render::ScaledWidgetsQuillonBinding::instanceOrNull();
  if (!binding) return;
  try {
    binding->buildOwner().finalizeTree();
  } catch (const quillon::DuplicateGlobalKeyError&) {
    // The tree is going away; a duplicate key in it no longer matters.
  }
}

}  // namespace tovik::app
