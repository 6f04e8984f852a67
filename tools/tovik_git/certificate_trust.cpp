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
  std::call_once(loaded_, [this] {
    // A bundle that cannot be read leaves no server trusted, as at libgit2's own start.
    if (systemBundle_) git_libgit2_opts(GIT_OPT_SET_SSL_CERT_LOCATIONS, systemBundle_->c_str(), nullptr);
    const char* file = setOrNull("SSL_CERT_FILE");
    const char* dir = setOrNull("SSL_CERT_DIR");
    if (file != nullptr || dir != nullptr) git_libgit2_opts(GIT_OPT_SET_SSL_CERT_LOCATIONS, file, dir);
    git_error_clear();
  });
}

}  // namespace tovik_git
