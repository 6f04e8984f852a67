#pragma once

// Where each "key:" of one element's lines is written, found in one pass over those lines.
// Looking up every parameter of an element with locateParamValueDeep would scan its lines once
// per parameter, which a line of many parameters makes quadratic.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/source/param_locator.h"

namespace tovik::analysis {

class ParamKeyIndex {
 public:
  // The same range and further parameter lines as locateParamValueDeep takes; all of them must
  // outlive the index.
  ParamKeyIndex(const SourceMap& map, std::string_view text, const SourceRange& range,
                const std::vector<std::int64_t>& lineOffsets);

  // What locateParamValueDeep gives for the key.
  [[nodiscard]] std::optional<ParamValueSpan> locate(std::string_view key) const;

 private:
  void indexSlice(std::size_t start, std::size_t end);

  const SourceMap& map_;
  std::string_view text_;
  const SourceRange& range_;
  const std::vector<std::int64_t>& lineOffsets_;
  // The first place of each key: the range's first, then each further line's in turn.
  std::unordered_map<std::string_view, std::size_t> firstKeyByte_;
};

}  // namespace tovik::analysis
