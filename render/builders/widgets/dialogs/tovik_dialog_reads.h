#pragma once

// Reads the dialog, sheet, menu and popover builders share: object attributes parsed into the
// toolkit's values, and the look every dialog surface takes.

#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/edge_insets.h"
#include "quillon/material/dialog.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/text_style.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/theme/button_shape.h"
#include "quillon/views/view.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

std::optional<quillon::ButtonShape> tovikShapeParam(const TovikParams& params, const std::string& key);
std::optional<quillon::EdgeInsets> tovikInsetsParam(const TovikParams& params, const std::string& key);
std::optional<quillon::BoxConstraints> tovikConstraintsParam(const TovikParams& params,
                                                             const std::string& key);
std::optional<quillon::BorderRadius> tovikBorderRadiusParam(const TovikParams& params,
                                                            const std::string& key);
std::optional<quillon::TextStyle> tovikTextStyleParam(const TovikParams& params, const std::string& key);
std::optional<quillon::BoxDecoration> tovikDecorationParam(const TovikParams& params, const std::string& key);
// A word attribute mapped by the clip parser; none when absent.
std::optional<quillon::Clip> tovikClipParam(const TovikParams& params, const std::string& key);

// `elevation`, `backgroundColor`, `shadowColor`, `surfaceTintColor`, `shape` and `clipBehavior`.
quillon::DialogSurfaceStyle tovikDialogSurfaceStyle(const TovikParams& params, const TovikParamTable& table);
// The rows of those six attributes, for the tables of the dialog elements.
std::vector<TovikParamSpec> tovikDialogSurfaceRows();

}  // namespace tovik::render
