#pragma once

// Document values of text fields turned into the toolkit's.

#include "quillon/material/input_decorator.h"
#include "quillon/material/text_input_settings.h"
#include "render/values/colors/tovik_color_scheme.h"
#include "render/values/input/tovik_input_decoration.h"
#include "render/values/words/tovik_motion_words.h"

namespace tovik::render {

// The decoration with its slot children built where they stand.
quillon::InputDecoration tovikToolkitInputDecoration(const TovikInputDecoration& decoration);
quillon::InputBorder tovikToolkitValue(const TovikInputBorder& border);
quillon::TextInputType tovikToolkitValue(const TovikTextInputType& type);
quillon::TextInputAction tovikToolkitValue(TovikTextInputAction action);
quillon::TextCapitalization tovikToolkitValue(TovikTextCapitalization capitalization);
quillon::SmartDashesType tovikToolkitValue(TovikSmartDashesType type);
quillon::SmartQuotesType tovikToolkitValue(TovikSmartQuotesType type);
quillon::MaxLengthEnforcement tovikToolkitValue(TovikMaxLengthEnforcement enforcement);
quillon::BoxHeightStyle tovikToolkitValue(TovikBoxHeightStyle style);
quillon::BoxWidthStyle tovikToolkitValue(TovikBoxWidthStyle style);
quillon::DragStartBehavior tovikToolkitValue(TovikDragStartBehavior behavior);
quillon::SystemMouseCursor tovikToolkitValue(TovikMouseCursor cursor);
quillon::Brightness tovikToolkitValue(TovikBrightness brightness);
quillon::InputLocale tovikToolkitValue(const TovikLocale& locale);

}  // namespace tovik::render
