#pragma once

namespace tovik::render {

class TovikRegister;

// Every visual element builder that has landed, each taking its name's place in the register.
void addWidgetBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
