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
#include "render/builders/widgets/page/tovik_page_reads.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

// The shape, insets, radius, text style and clip reads are the page builders' (tovik_page_reads.h).
std::optional<quillon::BoxConstraints> tovikConstraintsParam(const TovikParams& params,
                                                             const std::string& key);
std::optional<quillon::BoxDecoration> tovikDecorationParam(const TovikParams& params, const std::string& key);

// `elevation`, `backgroundColor`, `shadowColor`, `surfaceTintColor`, `shape` and `clipBehavior`.
quillon::DialogSurfaceStyle tovikDialogSurfaceStyle(const TovikParams& params, const TovikParamTable& table);
// The rows of those six attributes, for the tables of the dialog elements.
std::vector<TovikParamSpec> tovikDialogSurfaceRows();

}  // namespace tovik::render
