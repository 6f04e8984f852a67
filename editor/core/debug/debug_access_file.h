#pragma once

#include <cstdint>
#include <string>

namespace tovik::editor {

// 128 random bits as 32 lower-case hex digits, from the system's cryptographic source.
[[nodiscard]] std::string randomDebugToken();
// Writes {"port", "token"} to `path` readable by the user alone (0600 from its creation, the
// folder made 0700 when missing), replacing an older file whole. Throws on failure.
void writeDebugAccessFile(const std::string& path, std::uint16_t port, const std::string& token);

}  // namespace tovik::editor
