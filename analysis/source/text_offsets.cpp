/*
 * Converts positions in one text between bytes, code points and UTF-16 units. In ASCII text the
 * three are equal, so a conversion only clamps. Otherwise the constructor keeps a copy of the text
 * and a table of checkpoints, each holding all three counts; a lookup picks the last checkpoint
 * not beyond the value with locate and reads on from it with scanFrom. ForwardCursor also
 * remembers its last position, so that nearby rising queries skip the search.
 */
#include "analysis/source/text_offsets.h"

#include <algorithm>

#include "base/text/utf8.h"

namespace tovik::analysis {
namespace {

// Counted in bytes. A smaller spacing shortens the read after each search but makes the table
// larger.
constexpr std::int64_t kCheckpointSpacing = 32;

std::int64_t unitsOf(char32_t codePoint) { return codePoint >= 0x10000 ? 2 : 1; }

}  // namespace

TextOffsets::TextOffsets(std::string_view text) {
  ascii_ = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii_) {
    // Every unit is the same: only the length is needed, not a copy of the text.
    utf16Length_ = codePointLength_ = static_cast<std::int64_t>(text.size());
    return;
  }
  // Later lookups decode from this copy, so the caller's text need not stay alive.
  text_ = std::make_shared<const std::string>(text);
  std::int64_t codePoints = 0;
  std::int64_t units = 0;
  // Starting one spacing below zero puts a checkpoint at byte 0, so the table is never empty when
  // locate indexes it.
  std::int64_t lastCheckpoint = -kCheckpointSpacing;
  checkpoints_.reserve(text.size() / kCheckpointSpacing + 1);
  for (std::size_t offset = 0; offset < text.size();) {
    const auto byte = static_cast<std::int64_t>(offset);
    // Checkpoints fall only on the first byte of a character, so gaps can be wider than the
    // spacing: a four-byte character at byte 31 moves the next one to 35.
    if (byte - lastCheckpoint >= kCheckpointSpacing) {
      checkpoints_.push_back(Position{byte, codePoints, units});
      lastCheckpoint = byte;
    }
    if (static_cast<unsigned char>(text[offset]) < 0x80) {
      // A run of ASCII, each byte one code point and one unit, up to the next checkpoint.
      const auto limit = static_cast<std::size_t>(std::min<std::int64_t>(
          static_cast<std::int64_t>(text.size()), lastCheckpoint + kCheckpointSpacing));
      // The check above leaves `offset` below `limit`, so the run has at least one byte. Stopping
      // at `limit` lets that check run again in time.
      std::size_t end = offset + 1;
      while (end < limit && static_cast<unsigned char>(text[end]) < 0x80) ++end;
      codePoints += static_cast<std::int64_t>(end - offset);
      units += static_cast<std::int64_t>(end - offset);
      offset = end;
      continue;
    }
    ++codePoints;
    units += unitsOf(base::decodeCodePoint(text, offset));
  }
  codePointLength_ = codePoints;
  utf16Length_ = units;
}

// Picks the count to compare at compile time, so one search and one scan serve all three units.
template <TextOffsets::Unit unit>
std::int64_t TextOffsets::unitOf(const Position& position) {
  if constexpr (unit == TextOffsets::Unit::byte) return position.byte;
  if constexpr (unit == TextOffsets::Unit::codePoint) return position.codePoint;
  if constexpr (unit == TextOffsets::Unit::utf16) return position.utf16;
}

template <TextOffsets::Unit unit>
TextOffsets::Position TextOffsets::locate(std::int64_t value) const {
  // Each character raises all three counts, so the table is sorted by whichever unit is asked for.
  // With checkpoints at bytes 0, 32 and 64, byte 40 is read from 32.
  const auto found = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), value,
                                      [](std::int64_t v, const Position& p) { return v < unitOf<unit>(p); });
  const auto index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(found - checkpoints_.begin() - 1, 0));
  return scanFrom<unit>(checkpoints_[index], value);
}

template <TextOffsets::Unit unit>
TextOffsets::Position TextOffsets::scanFrom(Position at, std::int64_t value) const {
  const std::string_view text = *text_;
  for (auto offset = static_cast<std::size_t>(at.byte); offset < text.size() && unitOf<unit>(at) < value;) {
    // An ASCII byte moves every unit by one, so it can never step past the value.
    if (static_cast<unsigned char>(text[offset]) < 0x80) {
      ++offset;
      at = Position{at.byte + 1, at.codePoint + 1, at.utf16 + 1};
      continue;
    }
    const char32_t c = base::decodeCodePoint(text, offset);
    const Position next{static_cast<std::int64_t>(offset), at.codePoint + 1, at.utf16 + unitsOf(c)};
    // A value inside a character rounds down to its start: byte 1 of a two-byte character gives
    // the position before it, as does the middle of a surrogate pair.
    if (unitOf<unit>(next) > value) break;
    at = next;
  }
  return at;
}

std::int64_t TextOffsets::ForwardCursor::utf16FromCodePoint(std::int64_t codePointOffset) {
  const std::int64_t value = std::clamp<std::int64_t>(codePointOffset, 0, offsets_->codePointLength_);
  // Must precede the scans below: ASCII text has neither a stored copy nor checkpoints.
  if (offsets_->ascii_) return value;
  // Within a few lines ahead, reading on beats a search through the whole table.
  constexpr std::int64_t kReach = 4 * kCheckpointSpacing;
  // The reach is 128 code points: from 100, a query for 228 reads on, while 229 or 99 searches the
  // table. Going back needs the search, as scanFrom only moves forwards.
  if (value >= at_.codePoint && value - at_.codePoint <= kReach) {
    at_ = offsets_->scanFrom<Unit::codePoint>(at_, value);
  } else {
    at_ = offsets_->locate<Unit::codePoint>(value);
  }
  return at_.utf16;
}

std::int64_t TextOffsets::utf16FromByte(std::size_t byteOffset) const {
  // Offsets past the end count as the end; an unsigned input needs no lower bound.
  const auto value = std::min<std::int64_t>(static_cast<std::int64_t>(byteOffset), static_cast<std::int64_t>(byteLength()));
  if (ascii_) return value;
  return locate<Unit::byte>(value).utf16;
}

std::size_t TextOffsets::byteFromUtf16(std::int64_t unitOffset) const {
  const std::int64_t value = std::clamp<std::int64_t>(unitOffset, 0, utf16Length_);
  if (ascii_) return static_cast<std::size_t>(value);
  // A unit offset between the two halves of a pair gives the byte where that character begins.
  return static_cast<std::size_t>(locate<Unit::utf16>(value).byte);
}

std::int64_t TextOffsets::utf16FromCodePoint(std::int64_t codePointOffset) const {
  const std::int64_t value = std::clamp<std::int64_t>(codePointOffset, 0, codePointLength_);
  if (ascii_) return value;
  return locate<Unit::codePoint>(value).utf16;
}

std::int64_t TextOffsets::codePointFromUtf16(std::int64_t unitOffset) const {
  const std::int64_t value = std::clamp<std::int64_t>(unitOffset, 0, utf16Length_);
  if (ascii_) return value;
  return locate<Unit::utf16>(value).codePoint;
}

}  // namespace tovik::analysis
