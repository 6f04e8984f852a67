#pragma once

namespace tovik::render {

class TovikRegister;

// The implicit animations, the fixed transitions, `Hero` and `Switcher`.
void addAnimationBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
