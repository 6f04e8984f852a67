#pragma once

// Style expressions over browser-changed variables as CSS built from the custom properties the
// client script keeps current (var(), calc(), min/max/clamp, color-mix()), so a style follows
// its variable without a script binding. Refusal gives none.

#include <functional>
#include <optional>
#include <string>

#include "web/compile/script_fragments.h"

namespace tovik::language {
class TovikExpressionContext;
class TovikSubscribeVariable;
}  // namespace tovik::language

namespace tovik::web {

class StyleVarNaming;

using IsClientVariable = std::function<bool(const language::TovikSubscribeVariable&)>;

// Units: none, "pct", "color", or px, rad, deg, %, em, rem, vw, vh.
std::optional<std::string> translateStyleValue(const language::TovikExpressionContext& expression,
                                               StyleVarNaming& naming, const std::optional<std::string>& unit,
                                               const IsClientVariable& isClient);
std::optional<std::string> translateVariableValue(const VariablePtr& variable, StyleVarNaming& naming,
                                                  const std::optional<std::string>& unit,
                                                  const IsClientVariable& isClient);
// The template with every "{}" replaced by the value; the value itself without a template.
std::string applyStyleTemplate(const std::optional<std::string>& templateText, const std::string& value);

}  // namespace tovik::web
