#pragma once

#include <optional>
#include <string>

namespace tovik::editor {

// An environment variable that points the studio at stand-ins (a loopback platform, a local
// store, their certificate authority), read only while the debug control server is asked for:
// a normal start never takes its addresses or trust from the environment. None when unset or empty.
std::optional<std::string> debugOverride(const char* name);

// The certificate authorities the platform's HTTP clients trust instead of the system's
// (TOVIK_CA_FILE, under debug control only); empty for the system's. Verification stays on.
std::string platformCaFile();

}  // namespace tovik::editor
