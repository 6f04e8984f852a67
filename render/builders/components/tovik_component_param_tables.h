#pragma once

// The parameter tables of the canvas elements, as their components read them at layout and paint.

#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {

const TovikParamTable& tovikPaddingComponentTable();
const TovikParamTable& tovikColoredComponentTable();
const TovikParamTable& tovikGradientComponentTable();
const TovikParamTable& tovikStateComponentTable();
const TovikParamTable& tovikStackComponentTable();
const TovikParamTable& tovikClipComponentTable();
const TovikParamTable& tovikTransformComponentTable();
const TovikParamTable& tovikOpacityComponentTable();
const TovikParamTable& tovikLineComponentTable();
const TovikParamTable& tovikRectComponentTable();
const TovikParamTable& tovikCircleComponentTable();
const TovikParamTable& tovikArcComponentTable();
const TovikParamTable& tovikPolygonComponentTable();
const TovikParamTable& tovikPointsComponentTable();
const TovikParamTable& tovikPathComponentTable();
const TovikParamTable& tovikRepeatComponentTable();
const TovikParamTable& tovikAnimatedComponentTable();
const TovikParamTable& tovikTextComponentTable();
// The non-visual "State" view element.
const TovikParamTable& tovikStateViewTable();

}  // namespace tovik::render
