#pragma once

// libgit2's start parses the system's certificate bundle, several milliseconds before the engine
// can read its first request, which seldom goes to the network. While libgit2 starts, its load of
// a bundle file is answered with no certificates and the file's name is kept: CertificateTrust
// loads it before the first network operation. Until then no server's certificate is trusted.

#include <optional>
#include <string>

namespace tovik_git {

// Starts libgit2; gives the bundle file its start asked for and did not load, if any.
std::optional<std::string> startLibgit2KeepingCertificates();

}  // namespace tovik_git
