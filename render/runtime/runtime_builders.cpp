/*
 * Extends the given register with the builders for runtime elements, while the expression function
 * goes in through a static call that is not bound to that register.
 */
#include "render/runtime/runtime_builders.h"

#include "language/expression/tovik_expression_context.h"
#include "render/register/tovik_register.h"
#include "render/runtime/actions/tovik_action_function.h"
#include "render/runtime/actions/tovik_actions_builder.h"

namespace tovik::render {

void addRuntimeBuilders(TovikRegister& tovikRegister) {
  // Replaces the placeholder `action` of the built-in set.
  language::TovikExpressionContext::registerFunction(std::make_shared<TovikActionFunction>());
  tovikRegister.addAllBuilders({std::make_shared<TovikRepeatBuilder>(), std::make_shared<TovikActionsBuilder>()});
}

}  // namespace tovik::render
