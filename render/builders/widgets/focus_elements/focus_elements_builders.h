#pragma once

namespace tovik::render {

class TovikRegister;

// Focus, traversal, shortcut, pop-scope and semantics elements.
void addFocusElementBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
