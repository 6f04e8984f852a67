#include "tools/tovik_git/certificate_trust.h"

#include <git2.h>

#include <cstdlib>

namespace tovik_git {
namespace {

const char* setOrNull(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

void CertificateTrust::ensure() {
  std::call_once(loaded_, [] {
    const char* file = setOrNull("SSL_CERT_FILE");
    const char* dir = setOrNull("SSL_CERT_DIR");
    if (file != nullptr || dir != nullptr) git_libgit2_opts(GIT_OPT_SET_SSL_CERT_LOCATIONS, file, dir);
  });
}

}  // namespace tovik_git
