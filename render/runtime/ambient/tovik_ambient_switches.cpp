/*
 * Defines the constructor out of line, which keeps the theme data mapper out of the header's
 * includes.
 */
#include "render/runtime/ambient/tovik_ambient_switches.h"

#include "render/components/theme/tovik_theme_data_mapper.h"

namespace tovik::render {

TovikAmbientSwitches::TovikAmbientSwitches() : applyThemeDocument(applyTovikThemeDocument) {}

}  // namespace tovik::render
