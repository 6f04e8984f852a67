#pragma once

#include "language/values/tovik_value.h"
#include "quillon/services/encodable_value.h"

namespace tovik::preview_engine {

// How "setState" turns the studio's raw value into the value a variable stores: kept to the kind
// of the variable's current value where it converts, else the raw value unchanged.
language::TovikValue coerceVarValue(const language::TovikValue& current, const language::TovikValue& raw);
// "true"/"1" and "false"/"0", in any case and with blanks around; none otherwise.
language::TovikValue previewAsBool(const language::TovikValue& value);
// Integers stay, reals truncate toward zero, texts read as decimal or "0x" hexadecimal.
language::TovikValue previewAsInt(const language::TovikValue& value);
language::TovikValue previewAsDouble(const language::TovikValue& value);

// A value the message codec can carry: none, numbers, booleans and texts as they are, a variable
// by its value, anything else by its text form.
quillon::EncodableValue coerceForJson(const language::TovikValue& value);
// A codec value as a document value (lists and maps element by element).
language::TovikValue tovikValueFromEncodable(const quillon::EncodableValue& value);

}  // namespace tovik::preview_engine
