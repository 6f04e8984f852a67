#pragma once

// The certificates a network operation trusts, loaded before the first one rather than at the
// engine's start: the system's bundle libgit2's start left for later, then those SSL_CERT_FILE and
// SSL_CERT_DIR name, as libgit2 would have loaded them at its start. Parsing them (a bundle and a
// folder of hundreds of files) took most of the time before the first answer, which seldom
// needs them.

#include <mutex>
#include <optional>
#include <string>

namespace tovik_git {

class CertificateTrust {
 public:
  // The bundle libgit2's start did not load; set before the first request is read.
  void setSystemBundle(std::optional<std::string> file) { systemBundle_ = std::move(file); }
  // Loads them once; later calls, and calls on other threads meanwhile, wait for that load.
  void ensure();

 private:
  std::optional<std::string> systemBundle_;
  std::once_flag loaded_;
};

}  // namespace tovik_git
