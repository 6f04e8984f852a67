#pragma once

#include <string>

#include "tools/tovik_git/engine_error.h"

namespace tovik_git {

// The text with URL passwords ("https://user:secret@host") and the request's token turned into
// "<redacted>", so that answers and logs never carry a credential.
std::string redactSecrets(std::string text, const Json& args);

}  // namespace tovik_git
