/*
 * Hands out the render host of the innermost scope.
 */
#include "render/host/tovik_render_host.h"

namespace tovik::render {

TovikRenderHost& tovikRenderHost() { return base::hostInScope<TovikRenderHost>(); }

}  // namespace tovik::render
