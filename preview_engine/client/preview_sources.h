#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::preview_engine {

// The text of each document a render parsed. A file's line starts are found once, on its first
// line question: a large document with thousands of failing elements asks thousands of them.
class PreviewSources {
 public:
  void set(const std::string& path, std::string_view text);
  void clear() { sources_.clear(); }
  // The 1-based line holding `offset` (the end of the text included), or none when the file's
  // text is unknown or the offset lies outside it.
  std::optional<std::int64_t> lineOf(const std::string& path, std::int64_t offset) const;

 private:
  struct Source {
    std::string text;
    // Offsets of the text's line breaks, made by the first lineOf.
    mutable std::optional<std::vector<std::size_t>> breaks;
  };
  std::map<std::string, Source> sources_;
};

}  // namespace tovik::preview_engine
