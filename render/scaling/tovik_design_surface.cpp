/*
 * Looks for a TovikDesignSurface among the ancestors of a build context.
 */
#include "render/scaling/tovik_design_surface.h"

namespace tovik::render {

bool TovikDesignSurface::of(quillon::BuildContext& context) {
  return context.getInheritedViewOfExactType<TovikDesignSurface>() != nullptr;
}

}  // namespace tovik::render
