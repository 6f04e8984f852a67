#pragma once

namespace tovik::render {

class TovikRegister;

// The data and logic elements: time, ticker, animated values, pointer and viewport data, value
// shaping and device data.
void addLogicBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
