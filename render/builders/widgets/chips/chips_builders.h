#pragma once

namespace tovik::render {

class TovikRegister;

// Chip, ActionChip, InputChip, FilterChip and ChoiceChip.
void addChipBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
