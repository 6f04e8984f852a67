#pragma once

// How a selection control reports the user's choice: its change callback variable, called with
// one named argument. Only a callback variable counts; anything else leaves the control disabled.

#include <functional>
#include <string>

#include "language/values/tovik_value.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

using TovikNamedCall = std::function<void(const std::string& name, const language::TovikValue& value)>;

// Empty when the attribute holds no callback variable.
TovikNamedCall tovikNamedCallback(const TovikParams& params, const std::string& key);

// The callback of a text control: called with the text as `value`; empty without a callback variable.
std::function<void(const std::string&)> tovikTextCallback(const TovikParams& params, const std::string& key);

}  // namespace tovik::render
