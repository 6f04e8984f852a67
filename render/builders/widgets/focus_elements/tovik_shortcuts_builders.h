#pragma once

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"

namespace tovik::render {

// `CallbackShortcuts`: every attribute named by a key combination and holding a callback binds it.
TOVIK_ONE_CHILD_BUILDER(TovikCallbackShortcutsBuilder, "CallbackShortcuts");
// `PopScope`: lets its page refuse system and barrier pops while `canPop` is false.
TOVIK_ONE_CHILD_BUILDER(TovikPopScopeBuilder, "PopScope");
// `Semantics`: labels and states for assistive technology.
TOVIK_ONE_CHILD_BUILDER(TovikSemanticsBuilder, "Semantics");

}  // namespace tovik::render
