#pragma once

namespace tovik::render {

class TovikRegister;

// ListTile, SwitchListTile, CheckboxListTile, RadioListTile, ExpansionTile, CupertinoListTile
// and CupertinoListSection.
void addTileBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
