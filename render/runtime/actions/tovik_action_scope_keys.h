#pragma once

#include <optional>
#include <string>

namespace tovik::language {
class TovikElement;
}

namespace tovik::render {

// Records which runtime scope the expressions of a mounted element belong to, so that an action
// text raised by one of them reaches only the handlers of its own document world.
void tovikRememberExpressionScope(const language::TovikElement& element);
// The scope key of the document whose expression is running now; none outside an expression or
// for a document without a scope key.
std::optional<std::string> tovikScopeKeyOfRunningExpression();

}  // namespace tovik::render
