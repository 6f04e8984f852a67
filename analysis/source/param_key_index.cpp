#include "analysis/source/param_key_index.h"

#include <algorithm>

#include "analysis/source/script_text.h"
#include "base/text/utf8.h"

namespace tovik::analysis {
namespace {

bool isAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

ParamKeyIndex::ParamKeyIndex(const SourceMap& map, std::string_view text, const SourceRange& range,
                             const std::vector<std::int64_t>& lineOffsets)
    : map_(map), text_(text), range_(range), lineOffsets_(lineOffsets) {
  const TextOffsets& offsets = map.offsets();
  const std::int64_t length = offsets.utf16Length();
  const std::int64_t s = range.start.offset;
  if (s >= 0 && s < length) {
    const std::int64_t e = std::clamp<std::int64_t>(range.end.offset, s, length);
    indexSlice(offsets.byteFromUtf16(s), offsets.byteFromUtf16(e));
  }
  for (const std::int64_t offset : lineOffsets) {
    const std::size_t start = offsets.byteFromUtf16(offset);
    const std::size_t feed = text.find('\n', start);
    indexSlice(start, feed == std::string_view::npos ? text.size() : feed);
  }
}

// A key starts at the slice's start or after white space and runs to a colon. A key never holds
// white space or a colon, so each candidate is read only up to the first of them: the reads do
// not overlap and the pass stays linear.
void ParamKeyIndex::indexSlice(std::size_t start, std::size_t end) {
  const std::string_view slice = text_.substr(0, end);
  auto candidate = [&](std::size_t at) {
    std::size_t stop = at;
    while (stop < end && text_[stop] != ':') {
      std::size_t next = stop;
      if (isScriptWhitespace(base::decodeCodePoint(slice, next))) return;
      stop = next;
    }
    if (stop < end) firstKeyByte_.try_emplace(text_.substr(at, stop - at), at);
  };
  if (start >= end) return;
  candidate(start);
  for (std::size_t at = start; at < end;) {
    std::size_t next = at;
    const char32_t c = base::decodeCodePoint(slice, next);
    if (isScriptWhitespace(c)) candidate(next);
    at = next;
  }
}

std::optional<ParamValueSpan> ParamKeyIndex::locate(std::string_view key) const {
  const bool plain = std::none_of(key.begin(), key.end(), [](char c) { return c == ':' || isAsciiBlank(c); });
  if (!plain) return locateParamValueDeep(map_, text_, range_, lineOffsets_, key);
  const auto found = firstKeyByte_.find(key);
  if (found == firstKeyByte_.end()) return std::nullopt;
  return paramValueSpanAt(map_, text_, found->second, key);
}

}  // namespace tovik::analysis
