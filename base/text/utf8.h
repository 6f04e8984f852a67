#pragma once

// One string type across the code base: UTF-8 in std::string. Where a text must keep an
// unpaired UTF-16 surrogate (document texts count UTF-16 code units), the surrogate is
// stored in its 3-byte generalized form (WTF-8), so every library boundary still sees bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes one code point starting at `offset`; advances `offset`. Malformed bytes decode to
// U+FFFD one byte at a time. Generalized surrogates (WTF-8) decode to the surrogate itself.
char32_t decodeCodePoint(std::string_view text, std::size_t& offset);

// Appends `codePoint` (surrogates included, as WTF-8).
void appendCodePoint(std::string& out, char32_t codePoint);

std::u32string toCodePoints(std::string_view text);
std::string fromCodePoints(std::u32string_view codePoints);

// UTF-16 code units of the text; unpaired surrogates survive both ways. A surrogate pair
// written as two WTF-8 surrogates joins into one supplementary code point.
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view units);

std::size_t codePointCount(std::string_view text);
std::size_t utf16Length(std::string_view text);

// Byte offset of the code point with the given index (clamped to the end).
std::size_t byteOffsetOfCodePoint(std::string_view text, std::size_t codePointIndex);
// Byte offset of the UTF-16 unit with the given index (clamped to the end). An index that
// falls inside a supplementary code point gives the offset of that code point.
std::size_t byteOffsetOfUtf16Unit(std::string_view text, std::size_t unitIndex);
// UTF-16 index of a byte offset (which must lie on a code point boundary).
std::size_t utf16IndexOfByte(std::string_view text, std::size_t byteOffset);
std::size_t codePointIndexOfByte(std::string_view text, std::size_t byteOffset);

// The UTF-16 units [start, end) of the text, as JavaScript's substring does after clamping.
// Cutting a surrogate pair keeps the half as an unpaired surrogate.
std::string utf16Substring(std::string_view text, std::size_t start, std::size_t end);
// The code points [start, end) of the text (clamped).
std::string codePointSubstring(std::string_view text, std::size_t start, std::size_t end);

bool isValidUtf8(std::string_view text);

}  // namespace base
