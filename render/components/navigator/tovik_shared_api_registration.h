#pragma once

#include <string>

#include "language/values/tovik_value.h"

namespace tovik::render {

class TovikAmbientScope;

// Several controllers of one kind may publish the same API in one scope (the process keeps one
// for the default scope, a host or a test may make another). The latest registration wins, and
// the name stays registered until the last of them is gone.
void tovikRegisterSharedApi(TovikAmbientScope& scope, const std::string& name, language::TovikValue api);
void tovikUnregisterSharedApi(TovikAmbientScope& scope, const std::string& name);

}  // namespace tovik::render
