/*
 * Finds where a parameter's key and value are written and reports both as ranges in UTF-16 units.
 * Incoming offsets are turned into byte offsets, the scans run on the UTF-8 bytes, and the results
 * are converted back through the map. locateParamValueDeep tries the element's range and then its
 * further lines through locateParamValue, which leaves measuring the key and value to
 * paramValueSpanAt.
 */
#include "analysis/source/param_locator.h"

#include <algorithm>

#include "analysis/source/script_text.h"
#include "base/text/utf8.h"

namespace tovik::analysis {
namespace {

// Works on bytes: every character that decides where a value ends is ASCII.
std::size_t scanValueEndBytes(std::string_view text, std::size_t start, std::size_t end) {
  if (start >= end) return start;
  const char first = text[start];
  if (first == '"' || first == '\'') {
    // Only a quote of the same kind closes the value, so an apostrophe inside double quotes stays
    // part of it. The search may run past `end`, hence the second test; an unclosed value takes
    // everything up to `end`.
    const std::size_t close = text.find(first, start + 1);
    return close == std::string_view::npos || close >= end ? end : close + 1;
  }
  if (first == '{') {
    int depth = 0;
    for (std::size_t i = start; i < end; ++i) {
      if (text[i] == '{') {
        ++depth;
      } else if (text[i] == '}') {
        // Depth 1 here means this brace closes the first one: "{a{b}c} d" ends after 7 bytes.
        if (depth == 1) return i + 1;
        --depth;
      }
    }
    return end;
  }
  for (std::size_t i = start; i < end; ++i) {
    if (text[i] == '\t' || text[i] == '\n' || text[i] == ' ') return i;
  }
  return end;
}

bool keyAt(std::string_view slice, std::size_t at, std::string_view key) {
  // The colon must lie inside the slice too, so a key cut off by the range's end is no match.
  return slice.substr(at, key.size()) == key && at + key.size() < slice.size() && slice[at + key.size()] == ':';
}

}  // namespace

std::int64_t scanValueEnd(const SourceMap& map, std::string_view text, std::int64_t start, std::int64_t end) {
  if (start >= end) return start;
  const TextOffsets& offsets = map.offsets();
  const std::size_t byteEnd = offsets.byteFromUtf16(end);
  return offsets.utf16FromByte(scanValueEndBytes(text, offsets.byteFromUtf16(start), byteEnd));
}

std::optional<ParamValueSpan> locateParamValue(const SourceMap& map, std::string_view text, const SourceRange& range,
                                               std::string_view key) {
  const TextOffsets& offsets = map.offsets();
  const std::int64_t length = offsets.utf16Length();
  const std::int64_t s = range.start.offset;
  // This must come before the clamp, which needs a lower bound no greater than the upper one. A
  // range that ends before it starts becomes an empty slice.
  if (s < 0 || s >= length) return std::nullopt;
  const std::int64_t e = std::clamp<std::int64_t>(range.end.offset, s, length);
  const std::size_t sliceStart = offsets.byteFromUtf16(s);
  const std::string_view slice = text.substr(sliceStart, offsets.byteFromUtf16(e) - sliceStart);

  // Leftmost match of "(^|\s)(key):" in the slice; "^" only at the slice's start.
  std::optional<std::size_t> keyByte;
  for (std::size_t at = 0; at < slice.size() && !keyByte;) {
    if (at == 0 && keyAt(slice, 0, key)) {
      keyByte = 0;
      break;
    }
    std::size_t next = at;
    const char32_t c = base::decodeCodePoint(slice, next);
    // Looking for "id" in "x_id: 1 id: 2" passes over the first one, as it follows an underscore,
    // and matches at 8.
    if (isScriptWhitespace(c) && keyAt(slice, next, key)) keyByte = next;
    at = next;
  }
  if (!keyByte) return std::nullopt;
  return paramValueSpanAt(map, text, sliceStart + *keyByte, key);
}

ParamValueSpan paramValueSpanAt(const SourceMap& map, std::string_view text, std::size_t keyByte,
                                std::string_view key) {
  const TextOffsets& offsets = map.offsets();
  const std::int64_t keyStart = offsets.utf16FromByte(keyByte);
  const auto keyEnd = keyStart + static_cast<std::int64_t>(base::utf16Length(key));
  // The added 1 steps over the colon, which belongs to neither range. For "w: 10" at the start of
  // a text the key is 0 to 1 and the value 3 to 5.
  std::size_t valueByte = offsets.byteFromUtf16(keyEnd + 1);
  while (valueByte < text.size() && (text[valueByte] == ' ' || text[valueByte] == '\t')) ++valueByte;
  // The limit is the end of the text, not of the range searched, so a braced value that continues
  // on later lines is covered whole.
  const std::size_t valueEndByte = scanValueEndBytes(text, valueByte, text.size());
  return ParamValueSpan{map.rangeForOffsets(keyStart, keyEnd),
                        map.rangeForOffsets(offsets.utf16FromByte(valueByte), offsets.utf16FromByte(valueEndByte))};
}

std::optional<ParamValueSpan> locateParamValueDeep(const SourceMap& map, std::string_view text,
                                                   const SourceRange& range,
                                                   const std::vector<std::int64_t>& lineOffsets,
                                                   std::string_view key) {
  if (auto found = locateParamValue(map, text, range, key)) return found;
  const TextOffsets& offsets = map.offsets();
  for (const std::int64_t offset : lineOffsets) {
    // Each search stops before the line feed; a last line without one runs to the end of the text.
    const std::size_t feed = text.find('\n', offsets.byteFromUtf16(offset));
    const std::int64_t end = feed == std::string_view::npos ? offsets.utf16Length() : offsets.utf16FromByte(feed);
    if (auto found = locateParamValue(map, text, map.rangeForOffsets(offset, end), key)) return found;
  }
  return std::nullopt;
}

}  // namespace tovik::analysis
