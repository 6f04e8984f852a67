#include "tools/tovik_git/deferred_certificates.h"

#include <dlfcn.h>
#include <git2.h>
#include <mbedtls/x509.h>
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

using ParseFile = int (*)(mbedtls_x509_crt*, const char*);

ParseFile libraryParseFile() {
  static const ParseFile parse = reinterpret_cast<ParseFile>(dlsym(RTLD_NEXT, "mbedtls_x509_crt_parse_file"));
  return parse;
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

// The engine's own definition comes before mbedtls's for libgit2 (the engine exports it): during
// libgit2's start it keeps the file for later, at any other time it is mbedtls's own.
extern "C" int mbedtls_x509_crt_parse_file(mbedtls_x509_crt* chain, const char* path) {
  tovik_git::Deferral& state = tovik_git::deferral();
  if (state.starting && path != nullptr) {
    state.file = path;
    return 0;
  }
  const tovik_git::ParseFile parse = tovik_git::libraryParseFile();
  return parse != nullptr ? parse(chain, path) : MBEDTLS_ERR_X509_FILE_IO_ERROR;
}
