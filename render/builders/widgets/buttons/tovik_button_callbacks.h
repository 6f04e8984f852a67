#pragma once

#include <functional>

#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

// The press handler of a button built in `context`, or empty (a disabled button).
std::function<void()> tovikPressHandler(const TovikVoidCallback& onPressed, quillon::BuildContext& context);

// The hover handler of a button: true calls `onHover`, false calls `onExit`, each only when it
// was read; empty when neither was.
std::function<void(bool)> tovikHoverHandler(const TovikVoidCallback& onHover, const TovikVoidCallback& onExit,
                                            quillon::BuildContext& context);

}  // namespace tovik::render
