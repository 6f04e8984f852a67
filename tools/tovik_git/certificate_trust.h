#pragma once

// The certificates SSL_CERT_FILE and SSL_CERT_DIR name, given to libgit2 before the first
// network operation rather than at the engine's start: parsing them (a bundle and a folder of
// hundreds of files) took most of the time before the first answer, which seldom needs them.

#include <mutex>

namespace tovik_git {

class CertificateTrust {
 public:
  // Loads them once; later calls, and calls on other threads meanwhile, wait for that load.
  void ensure();

 private:
  std::once_flag loaded_;
};

}  // namespace tovik_git
