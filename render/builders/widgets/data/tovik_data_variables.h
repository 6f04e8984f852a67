#pragma once

// How data elements write document variables: only plain subscribed variables (a member-path
// variable is never written), only when the value changed, silently or with notification.

#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::render {

enum class TovikNotify { silently, listeners };

// The plain subscribed variable the raw attribute value holds, or null.
language::TovikSubscribeVariablePtr tovikPlainVariable(const language::TovikValue& raw);
void tovikWriteVariable(const language::TovikSubscribeVariablePtr& variable, const language::TovikValue& value,
                        TovikNotify notify);
// The two together: writes the plain variable the raw attribute value holds, if any.
void tovikWriteAttributeVariable(const language::TovikValue& raw, const language::TovikValue& value,
                                 TovikNotify notify);
// Whether the raw value is absent or a subscribed variable of either kind.
bool tovikIsVariableOrNone(const language::TovikValue& raw);
// The variable's current value (a member-path variable walks its path); none without one.
language::TovikValue tovikVariableValue(const language::TovikValue& raw);

}  // namespace tovik::render
