#pragma once

// Reads and writes the data elements share: timer periods and the two ways of setting a
// document variable.

#include <chrono>
#include <memory>
#include <string>

#include "base/async/lifetime.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

enum class TovikNotify { silently, withListeners };

// Sets the variable when the value differs from its current one.
void tovikWriteVariable(language::TovikSubscribeVariable& variable, const language::TovikValue& value,
                        TovikNotify notify);

// Sets a plain variable whose value differs and tells its listeners; a member path is never changed.
void tovikWritePlainVariable(const language::TovikSubscribeVariablePtr& variable, const language::TovikValue& value);

// Writes a plain variable only (a member path is never changed). In the middle of a frame the value
// is stored silently and the listeners hear of it after the frame, while `alive` still holds.
void tovikPublishMeasured(const language::TovikSubscribeVariablePtr& variable,
                          const language::TovikValue& value, base::LifetimeToken alive);

// A duration attribute (a number is milliseconds) used as a timer period. A period under one
// millisecond would spin the loop, so it falls back to the default like an unreadable one.
std::chrono::milliseconds tovikTimerPeriod(const TovikParams& params, const std::string& key,
                                           std::chrono::milliseconds fallback);

// The raw attribute as a subscribed variable (plain or derived), or null.
language::TovikSubscribeVariablePtr tovikRawVariable(const TovikParams& params, const std::string& key);

}  // namespace tovik::render
