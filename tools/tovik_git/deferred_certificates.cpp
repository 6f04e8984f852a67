#include "tools/tovik_git/deferred_certificates.h"

#include <git2.h>
#include <mbedtls/x509_crt.h>

#include <atomic>

namespace tovik_git {
namespace {

// What the library's call below finds: it is reached from C, without a way to pass it.
struct Deferral {
  std::atomic<bool> starting{false};
  std::optional<std::string> file;
};

Deferral& deferral() {
  static Deferral state;
  return state;
}

}  // namespace

std::optional<std::string> startLibgit2KeepingCertificates() {
  Deferral& state = deferral();
  state.starting = true;
  git_libgit2_init();
  state.starting = false;
  return state.file;
}

}  // namespace tovik_git

// libgit2's calls reach this in place of mbedtls's own (the engine links with --wrap): during
// libgit2's start it keeps the file for later, at any other time it is mbedtls's own.
extern "C" int __real_mbedtls_x509_crt_parse_file(mbedtls_x509_crt* chain, const char* path);

extern "C" int __wrap_mbedtls_x509_crt_parse_file(mbedtls_x509_crt* chain, const char* path) {
  tovik_git::Deferral& state = tovik_git::deferral();
  if (state.starting && path != nullptr) {
    state.file = path;
    return 0;
  }
  return __real_mbedtls_x509_crt_parse_file(chain, path);
}
