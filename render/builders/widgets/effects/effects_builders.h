#pragma once

namespace tovik::render {

class TovikRegister;

// `BackdropFilter`, `ImageFiltered`, `ShaderMask` and `ColorFiltered`.
void addEffectBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
