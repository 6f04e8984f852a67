#pragma once

namespace tovik::render {

class TovikRegister;

// DataTable and Stepper.
void addTableBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
