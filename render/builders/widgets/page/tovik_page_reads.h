#pragma once

// Reads shared by the page, bar and surface builders: object attributes turned into the
// toolkit's values, clip words, slot children and index callbacks.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "quillon/foundation/alignment.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/text_style.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/theme/button_shape.h"
#include "quillon/views/view.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

// An insets object, pixels only; none when absent or not an object (reported).
std::optional<quillon::EdgeInsets> tovikInsetsParam(const TovikParams& params, const std::string& key);
// A shape object as the toolkit's outline.
std::optional<quillon::ButtonShape> tovikShapeParam(const TovikParams& params, const std::string& key);
std::optional<quillon::BorderRadius> tovikBorderRadiusParam(const TovikParams& params,
                                                            const std::string& key);
std::optional<quillon::TextStyle> tovikTextStyleParam(const TovikParams& params, const std::string& key);
// A clip word; absent gives none, an unknown word hard edge.
std::optional<quillon::Clip> tovikClipParam(const TovikParams& params, const std::string& key);
// A text attribute read as written; absent or no text gives none.
std::optional<std::string> tovikWordParam(const TovikParams& params, const std::string& key);

// Called with the tapped position; empty when the attribute holds no callback variable. The
// callback variable gets one named argument, `index`.
std::function<void(int)> tovikIndexCallback(const TovikParams& params, const std::string& key);

// The child elements whose `id`, as written, is `slot`, in document order.
std::vector<language::TovikElementPtr> tovikSlotElements(
    const std::vector<language::TovikElementPtr>& children, const std::string& slot);
// The first child without any `id`, or null.
language::TovikElementPtr tovikFirstChildWithoutId(const std::vector<language::TovikElementPtr>& children);
// The view of an element built on its own, or a zero-size box when it gives none.
quillon::ViewRef tovikBuildOrEmpty(const language::TovikElementPtr& element);

// The radii of a shape, for surfaces that draw rounded rectangles.
quillon::BorderRadius tovikShapeRadius(const quillon::ButtonShape& shape);

}  // namespace tovik::render
