#pragma once

// Colours and sizes the material-style selection controls share.

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"
#include "quillon/theme/visual_density.h"

namespace quillon {

class Canvas;

// The square every material-style toggle takes, grown or shrunk by the density.
Size materialControlSize(const VisualDensity& density);
// Disabled content: the surface's content colour at 38 %.
Color disabledControlColor(Color onSurface);
// The round state layer drawn behind a hovered or pressed control.
void paintStateLayer(Canvas& canvas, Offset center, double radius, Color color);
// The state layer of an enabled control: the hover colour while hovered or pressed, else the
// focus colour while focused.
void paintInteractionLayer(Canvas& canvas, Offset center, double radius, bool hoveredOrPressed, bool focused,
                           Color hover, Color focus);

}  // namespace quillon
