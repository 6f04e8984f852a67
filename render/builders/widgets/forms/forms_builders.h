#pragma once

namespace tovik::render {

class TovikRegister;

// `Form`, `TextFormField` and `AutofillGroup`.
void addFormsBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
