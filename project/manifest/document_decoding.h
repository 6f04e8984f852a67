#pragma once

// Reading a project document's text into its JSON object. Included by sources only.

#include <string_view>

#include "base/json/json_fwd.h"

namespace tovik::project {

// The decoded object; a text that is not JSON, or JSON that is not an object, fails with a
// FormatError whose message begins with the file's name.
base::Json decodeDocumentObject(std::string_view text, std::string_view fileName);

}  // namespace tovik::project
