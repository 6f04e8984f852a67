#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace tovik::editor {

// How many bytes two texts begin with alike, at most `most`, compared a block at a time: an
// edit of a large document changes a few bytes, and the rest is skipped at memcmp's pace.
inline std::size_t sharedPrefixBytes(const std::string& a, const std::string& b, std::size_t most) {
  constexpr std::size_t kBlock = 4096;
  std::size_t at = 0;
  while (at + kBlock <= most && std::memcmp(a.data() + at, b.data() + at, kBlock) == 0) at += kBlock;
  while (at < most && a[at] == b[at]) ++at;
  return at;
}

// How many bytes two texts end with alike, at most `most`.
inline std::size_t sharedSuffixBytes(const std::string& a, const std::string& b, std::size_t most) {
  constexpr std::size_t kBlock = 4096;
  std::size_t at = 0;
  while (at + kBlock <= most &&
         std::memcmp(a.data() + a.size() - at - kBlock, b.data() + b.size() - at - kBlock, kBlock) == 0)
    at += kBlock;
  while (at < most && a[a.size() - at - 1] == b[b.size() - at - 1]) ++at;
  return at;
}

}  // namespace tovik::editor
