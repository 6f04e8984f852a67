/*
 * Finds variable reads with bracket subscripts in expression text and checks them against the
 * known shape of the data. extractAccessChains scans for the given root names and turns each
 * bracket's content into a key, an index or a dynamic segment. validateAccess then steps through
 * the shape one segment at a time and stops at the first error, or where the shape can no longer
 * be followed.
 */
#include "analysis/shape/access_chain.h"

#include <charconv>

#include "analysis/shape/data_shape_messages.h"
#include "analysis/source/script_text.h"
#include "base/text/ascii.h"

namespace tovik::analysis {

namespace {

// Returns the position just past the closing quote, or the end of the text when there is none. A
// backslash skips the next character, so an escaped quote does not close the string.
std::size_t skipQuoted(std::string_view text, std::size_t q) {
  const char quote = text[q];
  for (std::size_t i = q + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == quote) {
      return i + 1;
    }
  }
  return text.size();
}

// Expects i to be at the opening bracket. Quoted parts are jumped over, so the bracket inside
// ["a]b"] does not end the subscript, and nested pairs are counted by depth.
std::optional<std::size_t> matchBracket(std::string_view text, std::size_t i) {
  std::size_t depth = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      i = skipQuoted(text, i);
      continue;
    }
    if (c == '[') ++depth;
    if (c == ']') {
      if (depth == 1) return i;
      --depth;
    }
    ++i;
  }
  return std::nullopt;
}

// Normalises a signed decimal or hex literal to decimal text: "-0x1F" becomes "-31" and "+5"
// becomes "5". Empty when the text is not an integer.
std::optional<IndexSegment> integerOf(std::string_view s) {
  std::string_view digits = s;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (base == 10 ? !base::isAsciiDigit(c) : !base::isAsciiHexDigit(c)) return std::nullopt;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // The characters are known to be digits here, so this is a number too large for long long. It
  // still counts as an index and keeps its written form.
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return IndexSegment{std::string(s)};
  }
  return IndexSegment{std::to_string(negative ? -value : value)};
}

std::string segmentText(const AccessSegment& segment) {
  if (const auto* key = std::get_if<std::string>(&segment)) return *key;
  if (const auto* index = std::get_if<IndexSegment>(&segment)) return index->decimal;
  return "…";
}

}  // namespace

AccessSegment parseAccessSegment(std::string_view s) {
  // Matching outer quotes are not enough: 'a' + 'b' has them too, but skipQuoted stops at 3 of its
  // 9 characters, so it ends up dynamic.
  if (s.size() >= 2 && (s[0] == '"' || s[0] == '\'') && s.back() == s[0] && skipQuoted(s, 0) == s.size()) {
    return std::string(s.substr(1, s.size() - 2));
  }
  if (std::optional<IndexSegment> index = integerOf(s)) return *index;
  return DynamicSegment{};
}

std::vector<AccessChain> extractAccessChains(std::string_view text, const std::set<std::string>& roots) {
  std::vector<AccessChain> chains;
  std::size_t b = 0;
  while (b < text.size()) {
    // A name is taken only from its first character, so a root name that is the tail of a longer
    // word is not matched.
    if (!base::isNameStart(text[b]) || (b > 0 && base::isNameChar(text[b - 1]))) {
      ++b;
      continue;
    }
    std::size_t i = b;
    while (i < text.size() && base::isNameChar(text[i])) ++i;
    std::string word(text.substr(b, i - b));
    if (roots.contains(word)) {
      AccessChain chain{std::move(word), b, {}};
      while (i < text.size() && text[i] == '[') {
        const std::optional<std::size_t> close = matchBracket(text, i);
        // An unclosed bracket ends the chain, which keeps the segments read so far.
        if (!close) break;
        chain.segments.push_back(parseAccessSegment(trimScript(text.substr(i + 1, *close - i - 1))));
        i = *close + 1;
      }
      chains.push_back(std::move(chain));
    }
    b = i;
  }
  return chains;
}

std::optional<ShapeAccessError> validateAccess(const JsonShape& shape,
                                               const std::vector<AccessSegment>& segments) {
  const JsonShape* current = &shape;
  for (const AccessSegment& segment : segments) {
    const auto* key = std::get_if<std::string>(&segment);
    switch (current->kind) {
      case JsonShape::Kind::unknown:
        return std::nullopt;
      case JsonShape::Kind::list:
        if (key != nullptr) {
          FindingMessages messages = listIndexedByNameMessages(*key);
          return ShapeAccessError{std::move(messages.english), std::move(messages.russian), {}};
        }
        // Any index, dynamic ones included, leads to the one element shape; the position is not
        // checked against a length.
        current = current->element.get();
        break;
      case JsonShape::Kind::object:
        // The field cannot be known from the text, so the rest of the chain goes unchecked.
        if (std::holds_alternative<DynamicSegment>(segment)) return std::nullopt;
        if (key == nullptr) {
          FindingMessages messages = objectIndexedByNumberMessages();
          return ShapeAccessError{std::move(messages.english), std::move(messages.russian), {}};
        }
        if (const JsonShape* field = current->field(*key)) {
          current = field;
          break;
        }
        {
          FindingMessages messages = unknownFieldMessages(*key);
          return ShapeAccessError{std::move(messages.english), std::move(messages.russian),
                                  current->fieldNames()};
        }
      // A scalar takes no subscript at all, so even a dynamic one is an error and is shown as "…".
      case JsonShape::Kind::scalar: {
        const std::string type(jsonScalarTypeName(current->type));
        const std::string written = segmentText(segment);
        FindingMessages messages = scalarIndexedMessages(type, written);
        return ShapeAccessError{std::move(messages.english), std::move(messages.russian), {}};
      }
    }
  }
  return std::nullopt;
}

}  // namespace tovik::analysis
