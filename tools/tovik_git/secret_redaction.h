#pragma once

#include <string>

#include "tools/tovik_git/engine_error.h"

namespace tovik_git {

// The text with URL passwords ("https://user:secret@host") turned into "<redacted>", and every
// copy of the request's token and of its address's password too, so that answers and logs never
// carry a credential. One pass over the text: fit for messages of any length.
std::string redactSecrets(const std::string& text, const Json& args);

// The text with what looks like a key, token or password taken out: the known shapes of
// providers' keys, "token=…" and its kin, private key blocks, and long random-looking runs. For
// what hooks and git say, which the studio logs and shows.
std::string redactKeyLike(const std::string& text);

// An address (or a text holding addresses) with the passwords of its user information taken
// out: "https://user:secret@host/r" becomes "https://user@host/r".
std::string withoutUrlPasswords(const std::string& text);

}  // namespace tovik_git
