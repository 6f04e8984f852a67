// libgit2 checks the index file's closing checksum at every read with its collision-detecting
// SHA-1, which cost most of a large index's read. That checksum tells a torn or damaged file, not
// a crafted collision, so the index's is taken with the processor's SHA-1 instructions (OpenSSL's
// low-level SHA-1, which starts no provider); every other hash libgit2 takes, the objects' among
// them, stays its own. The engine links with --wrap=git_hash_buf.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <cstddef>
#include <cstring>

namespace {

// libgit2's numbering of its hash algorithms.
constexpr int kSha1 = 1;
constexpr char kIndexSignature[] = {'D', 'I', 'R', 'C'};

bool isIndexFile(const void* data, std::size_t length) {
  return length >= sizeof kIndexSignature && std::memcmp(data, kIndexSignature, sizeof kIndexSignature) == 0;
}

}  // namespace

extern "C" int __real_git_hash_buf(unsigned char* out, const void* data, std::size_t length, int algorithm);

extern "C" int __wrap_git_hash_buf(unsigned char* out, const void* data, std::size_t length, int algorithm) {
  if (algorithm != kSha1 || !isIndexFile(data, length))
    return __real_git_hash_buf(out, data, length, algorithm);
  SHA_CTX context;
  if (SHA1_Init(&context) != 1 || SHA1_Update(&context, data, length) != 1 || SHA1_Final(out, &context) != 1)
    return __real_git_hash_buf(out, data, length, algorithm);
  return 0;
}
