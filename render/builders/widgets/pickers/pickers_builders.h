#pragma once

namespace tovik::render {

class TovikRegister;

// CupertinoPicker, CupertinoDatePicker, CupertinoTimerPicker and CupertinoActivityIndicator.
void addPickerBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
