#include "base/regex/js_regex.h"

// Every subject character is one 32-bit PCRE2 character in non-UTF mode: a UTF-16 unit
// without the u flag, a code point with it, lone surrogates included.
#define PCRE2_CODE_UNIT_WIDTH 32
#include <pcre2.h>

#include <algorithm>

#include "base/regex/js_pattern_translator.h"
#include "base/text/utf8.h"

namespace base {

using regex_detail::JsFlags;

namespace {

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchContextDeleter {
  void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

using NameTable = std::vector<std::pair<std::string, std::size_t>>;

std::string invalidMessage(std::string_view pattern, std::string_view flags, const std::string& reason) {
  std::string message = "Invalid regular expression: /";
  message.append(pattern).append("/").append(flags).append(": ").append(reason);
  return message;
}

std::string pcreErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  const int length = pcre2_get_error_message(code, buffer, sizeof buffer / sizeof buffer[0]);
  if (length < 0) return "error " + std::to_string(code);
  std::string text;
  for (int i = 0; i < length; ++i) appendCodePoint(text, buffer[i]);
  return text;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

struct JsRegex::Compiled {
  std::string source;
  std::string flags;
  JsFlags jsFlags;
  std::size_t captureCount = 0;
  std::shared_ptr<const NameTable> names;
  std::unique_ptr<pcre2_code, CodeDeleter> code;
  std::unique_ptr<pcre2_match_context, MatchContextDeleter> context;
};

namespace {

// One subject and the state of the last match on it. Indexes into `chars_` are character
// indexes; everything handed out is converted to UTF-16 units.
class Matcher {
 public:
  Matcher(const JsRegex::Compiled& compiled, std::string_view subject)
      : compiled_(compiled),
        units_(toUtf16(subject)),
        data_(pcre2_match_data_create_from_pattern(compiled.code.get(), nullptr)) {
    if (!data_) throw std::bad_alloc();
    if (compiled_.jsFlags.unicode) {
      chars_.reserve(units_.size());
      unitOffsets_.reserve(units_.size() + 1);
      for (std::size_t i = 0; i < units_.size(); ++i) {
        unitOffsets_.push_back(i);
        if (isHighSurrogate(units_[i]) && i + 1 < units_.size() && isLowSurrogate(units_[i + 1])) {
          chars_.push_back(0x10000 + ((static_cast<char32_t>(units_[i]) - 0xD800) << 10) +
                           (units_[i + 1] - 0xDC00));
          ++i;
        } else {
          chars_.push_back(units_[i]);
        }
      }
      unitOffsets_.push_back(units_.size());
    } else {
      chars_.assign(units_.begin(), units_.end());
    }
  }

  const std::u16string& units() const { return units_; }
  std::size_t length() const { return chars_.size(); }

  // Character index of a UTF-16 index; one inside a surrogate pair means the whole
  // character, as in V8.
  std::size_t charIndex(std::size_t unitIndex) const {
    if (unitOffsets_.empty()) return unitIndex;
    const auto it = std::upper_bound(unitOffsets_.begin(), unitOffsets_.end(), unitIndex);
    return static_cast<std::size_t>(it - unitOffsets_.begin()) - 1;
  }
  std::size_t unitIndex(std::size_t charIndex) const {
    return unitOffsets_.empty() ? charIndex : unitOffsets_[charIndex];
  }

  enum class Anchor { asFlags, none };

  // Searches from character index `start`.
  bool find(std::size_t start, Anchor anchor = Anchor::asFlags) {
    if (start > chars_.size()) return false;
    const std::uint32_t options = anchor == Anchor::asFlags && compiled_.jsFlags.sticky ? PCRE2_ANCHORED : 0;
    const int result = pcre2_match(compiled_.code.get(), reinterpret_cast<PCRE2_SPTR>(chars_.data()),
                                   chars_.size(), start, options, data_.get(), compiled_.context.get());
    if (result == PCRE2_ERROR_NOMATCH) return false;
    if (result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT ||
        result == PCRE2_ERROR_HEAPLIMIT) {
      throw JsRegexLimitError("regular expression /" + compiled_.source + "/" + compiled_.flags +
                              " gave up: " + pcreErrorText(result));
    }
    if (result < 0) {
      throw std::runtime_error("regular expression /" + compiled_.source + "/" + compiled_.flags +
                               " failed: " + pcreErrorText(result));
    }
    ovector_ = pcre2_get_ovector_pointer(data_.get());
    return true;
  }

  bool matched(std::size_t group) const { return ovector_[2 * group] != PCRE2_UNSET; }
  // Character indexes of a group of the last match.
  std::size_t start(std::size_t group = 0) const { return ovector_[2 * group]; }
  std::size_t end(std::size_t group = 0) const { return ovector_[2 * group + 1]; }
  // The characters [from, to) as UTF-16 units.
  std::u16string_view slice(std::size_t from, std::size_t to) const {
    const std::size_t first = unitIndex(from);
    return std::u16string_view(units_).substr(first, unitIndex(to) - first);
  }
  std::u16string_view captured(std::size_t group) const { return slice(start(group), end(group)); }

  JsMatch toMatch() const {
    JsMatch match;
    match.names = compiled_.names;
    match.groups.reserve(compiled_.captureCount + 1);
    for (std::size_t group = 0; group <= compiled_.captureCount; ++group) {
      if (!matched(group)) {
        match.groups.emplace_back(std::nullopt);
        continue;
      }
      match.groups.emplace_back(
          JsCapture{unitIndex(start(group)), unitIndex(end(group)), fromUtf16(captured(group))});
    }
    return match;
  }

  // Runs `onMatch` for every match, as the global forms of replace and matchAll do; an
  // empty match moves on by one character (a code point with the u flag).
  template <typename OnMatch>
  void forEachMatch(OnMatch&& onMatch) {
    std::size_t lastIndex = 0;
    while (find(lastIndex)) {
      onMatch();
      lastIndex = end() == start() ? end() + 1 : end();
    }
  }

 private:
  const JsRegex::Compiled& compiled_;
  std::u16string units_;
  std::u32string chars_;
  // With the u flag: the UTF-16 index of every character, and the length at the end.
  std::vector<std::size_t> unitOffsets_;
  std::unique_ptr<pcre2_match_data, MatchDataDeleter> data_;
  PCRE2_SIZE* ovector_ = nullptr;
};

// GetSubstitution: expands a replacement template for the current match.
void appendSubstitution(std::u16string& out, std::u16string_view replacement, const Matcher& matcher,
                        std::size_t captureCount, const NameTable& names) {
  const std::size_t matchStart = matcher.start();
  const std::size_t matchEnd = matcher.end();
  auto appendGroup = [&](std::size_t group) {
    if (matcher.matched(group)) out += matcher.captured(group);
  };
  for (std::size_t i = 0; i < replacement.size();) {
    const char16_t c = replacement[i];
    if (c != u'$' || i + 1 >= replacement.size()) {
      out.push_back(c);
      ++i;
      continue;
    }
    const char16_t next = replacement[i + 1];
    if (next == u'$') {
      out.push_back(u'$');
      i += 2;
    } else if (next == u'&') {
      out += matcher.slice(matchStart, matchEnd);
      i += 2;
    } else if (next == u'`') {
      out += matcher.slice(0, matchStart);
      i += 2;
    } else if (next == u'\'') {
      out += matcher.slice(std::min(matchEnd, matcher.length()), matcher.length());
      i += 2;
    } else if (isDigit(next)) {
      std::size_t digitCount = i + 2 < replacement.size() && isDigit(replacement[i + 2]) ? 2 : 1;
      std::size_t index = next - u'0';
      if (digitCount == 2) index = index * 10 + (replacement[i + 2] - u'0');
      // "$12" with fewer than twelve groups is "$1" followed by "2".
      if (index > captureCount && digitCount == 2) {
        digitCount = 1;
        index = next - u'0';
      }
      if (index >= 1 && index <= captureCount) {
        appendGroup(index);
      } else {
        out += replacement.substr(i, 1 + digitCount);
      }
      i += 1 + digitCount;
    } else if (next == u'<') {
      const std::size_t close = replacement.find(u'>', i + 2);
      if (names.empty() || close == std::u16string_view::npos) {
        out += u"$<";
        i += 2;
        continue;
      }
      const std::string name = fromUtf16(replacement.substr(i + 2, close - i - 2));
      for (const auto& [known, number] : names) {
        if (known == name) {
          appendGroup(number);
          break;
        }
      }
      i = close + 1;
    } else {
      out.push_back(u'$');
      ++i;
    }
  }
}

}  // namespace

JsRegexError::JsRegexError(const std::string& message, std::string reason)
    : std::runtime_error(message), reason_(std::move(reason)) {}

std::optional<std::string> JsMatch::group(std::size_t number) const {
  if (number >= groups.size() || !groups[number]) return std::nullopt;
  return groups[number]->text;
}

const std::optional<JsCapture>* JsMatch::namedCapture(std::string_view name) const {
  if (!names) return nullptr;
  for (const auto& [known, number] : *names) {
    if (known == name && number < groups.size()) return &groups[number];
  }
  return nullptr;
}

std::optional<std::string> JsMatch::group(std::string_view name) const {
  const std::optional<JsCapture>* capture = namedCapture(name);
  if (capture == nullptr || !*capture) return std::nullopt;
  return (*capture)->text;
}

JsRegex JsRegex::compile(std::string_view pattern, std::string_view flags, const JsRegexLimits& limits) {
  JsFlags jsFlags;
  try {
    jsFlags = regex_detail::parseFlags(flags);
  } catch (const regex_detail::PatternSyntaxError& error) {
    throw JsRegexError("Invalid flags supplied to RegExp constructor '" + std::string(flags) + "'",
                       error.what());
  }
  regex_detail::TranslatedPattern translated;
  try {
    translated = regex_detail::translatePattern(pattern, jsFlags);
  } catch (const regex_detail::PatternSyntaxError& error) {
    throw JsRegexError(invalidMessage(pattern, flags, error.what()), error.what());
  }

  auto compiled = std::make_shared<Compiled>();
  compiled->source = std::string(pattern);
  compiled->jsFlags = jsFlags;
  const std::pair<bool, char> order[] = {
      {jsFlags.hasIndices, 'd'}, {jsFlags.global, 'g'},  {jsFlags.ignoreCase, 'i'}, {jsFlags.multiline, 'm'},
      {jsFlags.dotAll, 's'},     {jsFlags.unicode, 'u'}, {jsFlags.sticky, 'y'}};
  for (const auto& [set, letter] : order) {
    if (set) compiled->flags.push_back(letter);
  }
  compiled->captureCount = translated.captureCount;
  compiled->names = std::make_shared<const NameTable>(std::move(translated.names));

  // UCP gives Unicode case-insensitive matching and \p; \d, \w, \s and \b never reach PCRE2
  // as such, so it does not widen them. No UTF mode: the matcher prepares the characters.
  std::uint32_t options = PCRE2_UCP | PCRE2_MATCH_UNSET_BACKREF;
  if (jsFlags.ignoreCase) options |= PCRE2_CASELESS;
  const std::u32string pcrePattern(translated.pcre.begin(), translated.pcre.end());
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  compiled->code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pcrePattern.data()), pcrePattern.size(),
                                     options, &errorCode, &errorOffset, nullptr));
  if (!compiled->code) {
    const std::string reason = pcreErrorText(errorCode);
    throw JsRegexError(invalidMessage(pattern, flags, reason), reason);
  }
  compiled->context.reset(pcre2_match_context_create(nullptr));
  if (!compiled->context) throw std::bad_alloc();
  pcre2_set_match_limit(compiled->context.get(), limits.matchLimit);
  pcre2_set_depth_limit(compiled->context.get(), limits.depthLimit);
  pcre2_set_heap_limit(compiled->context.get(), limits.heapLimitKiB);
  return JsRegex(std::move(compiled));
}

std::optional<JsRegex> JsRegex::tryCompile(std::string_view pattern, std::string_view flags) {
  try {
    return compile(pattern, flags);
  } catch (const JsRegexError&) {
    return std::nullopt;
  }
}

const std::string& JsRegex::source() const { return compiled_->source; }
const std::string& JsRegex::flags() const { return compiled_->flags; }
bool JsRegex::global() const { return compiled_->jsFlags.global; }
bool JsRegex::ignoreCase() const { return compiled_->jsFlags.ignoreCase; }
bool JsRegex::multiline() const { return compiled_->jsFlags.multiline; }
bool JsRegex::dotAll() const { return compiled_->jsFlags.dotAll; }
bool JsRegex::unicode() const { return compiled_->jsFlags.unicode; }
bool JsRegex::sticky() const { return compiled_->jsFlags.sticky; }
std::size_t JsRegex::captureCount() const { return compiled_->captureCount; }

bool JsRegex::test(std::string_view subject) const {
  Matcher matcher(*compiled_, subject);
  return matcher.find(0);
}

std::optional<JsMatch> JsRegex::exec(std::string_view subject, std::size_t startIndex) const {
  Matcher matcher(*compiled_, subject);
  if (startIndex > matcher.units().size()) return std::nullopt;
  if (!matcher.find(matcher.charIndex(startIndex))) return std::nullopt;
  return matcher.toMatch();
}

std::vector<JsMatch> JsRegex::matchAll(std::string_view subject) const {
  Matcher matcher(*compiled_, subject);
  std::vector<JsMatch> matches;
  matcher.forEachMatch([&] { matches.push_back(matcher.toMatch()); });
  return matches;
}

namespace {

// String#replace's loop; `appendReplacement` adds the text for the current match.
template <typename AppendReplacement>
std::string replaceMatches(Matcher& matcher, bool global, AppendReplacement&& appendReplacement) {
  std::u16string out;
  std::size_t nextSource = 0;  // character index
  auto substitute = [&] {
    if (matcher.start() < nextSource) return;
    out += matcher.slice(nextSource, matcher.start());
    appendReplacement(out);
    nextSource = matcher.end();
  };
  if (global) {
    matcher.forEachMatch(substitute);
  } else if (matcher.find(0)) {
    substitute();
  }
  out += matcher.slice(nextSource, matcher.length());
  return fromUtf16(out);
}

}  // namespace

std::string JsRegex::replace(std::string_view subject, std::string_view replacement) const {
  Matcher matcher(*compiled_, subject);
  const std::u16string replacementUnits = toUtf16(replacement);
  return replaceMatches(matcher, global(), [&](std::u16string& out) {
    appendSubstitution(out, replacementUnits, matcher, compiled_->captureCount, *compiled_->names);
  });
}

std::string JsRegex::replace(std::string_view subject,
                             const std::function<std::string(const JsMatch&)>& replacer) const {
  Matcher matcher(*compiled_, subject);
  return replaceMatches(matcher, global(),
                        [&](std::u16string& out) { out += toUtf16(replacer(matcher.toMatch())); });
}

std::vector<std::optional<std::string>> JsRegex::split(std::string_view subject,
                                                       std::optional<std::uint32_t> limit) const {
  std::vector<std::optional<std::string>> parts;
  const std::uint32_t maximum = limit.value_or(0xFFFFFFFFu);
  if (maximum == 0) return parts;
  Matcher matcher(*compiled_, subject);
  const std::size_t size = matcher.length();
  if (size == 0) {
    // An empty subject splits into nothing only when the separator matches it.
    if (!matcher.find(0)) parts.emplace_back(std::string());
    return parts;
  }
  // JavaScript tries a sticky match at each position q in turn; searching forward from q
  // finds the same leftmost match in one call. Positions are character indexes.
  std::size_t p = 0;
  std::size_t q = 0;
  while (q < size) {
    if (!matcher.find(q, Matcher::Anchor::none)) break;
    const std::size_t matchStart = matcher.start();
    if (matchStart >= size) break;
    const std::size_t e = std::min(matcher.end(), size);
    if (e == p) {
      q = matchStart + 1;
      continue;
    }
    parts.emplace_back(fromUtf16(matcher.slice(p, matchStart)));
    if (parts.size() == maximum) return parts;
    p = e;
    for (std::size_t group = 1; group <= compiled_->captureCount; ++group) {
      if (matcher.matched(group)) {
        parts.emplace_back(fromUtf16(matcher.captured(group)));
      } else {
        parts.emplace_back(std::nullopt);
      }
      if (parts.size() == maximum) return parts;
    }
    q = p;
  }
  parts.emplace_back(fromUtf16(matcher.slice(p, size)));
  return parts;
}

std::string escapeRegExp(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
      case '^':
      case '$':
      case '.':
      case '*':
      case '+':
      case '?':
      case '(':
      case ')':
      case '[':
      case ']':
      case '{':
      case '}':
      case '|':
      case '/':
        out.push_back('\\');
        break;
      default:
        break;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace base
