#include "base/regex/js_regex.h"

// Two forms of every pattern. The wide one sees each subject character as one 32-bit PCRE2
// character in non-UTF mode: a UTF-16 unit without the u flag, a code point with it, lone
// surrogates included; it works on any text. The narrow one runs in PCRE2's UTF-8 mode
// straight over the caller's bytes, and is used whenever a subject's characters are the ones
// JavaScript would see: valid UTF-8 without surrogates, and without supplementary characters
// unless the u flag is set (without it JavaScript splits them into two units).
#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "base/regex/js_pattern_translator.h"
#include "base/text/utf8.h"

namespace base {

using regex_detail::JsFlags;

namespace {

using NameTable = std::vector<std::pair<std::string, std::size_t>>;

std::string invalidMessage(std::string_view pattern, std::string_view flags, const std::string& reason) {
  std::string message = "Invalid regular expression: /";
  message.append(pattern).append("/").append(flags).append(": ").append(reason);
  return message;
}

std::string pcreErrorText(int code) {
  PCRE2_UCHAR8 buffer[256];
  const int length = pcre2_get_error_message_8(code, buffer, sizeof buffer);
  if (length < 0) return "error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
template <typename Char>
bool regexIsDigit(Char c) {
  return c >= Char('0') && c <= Char('9');
}

// The PCRE2 library of one code unit width, under one set of names.
struct WideLibrary {
  using Code = pcre2_code_32;
  using Context = pcre2_match_context_32;
  using Data = pcre2_match_data_32;
  using Stack = pcre2_jit_stack_32;
  using Subject = PCRE2_SPTR32;
  static void free(Code* code) { pcre2_code_free_32(code); }
  static void free(Context* context) { pcre2_match_context_free_32(context); }
  static void free(Data* data) { pcre2_match_data_free_32(data); }
  static void free(Stack* stack) { pcre2_jit_stack_free_32(stack); }
  static Context* createContext() { return pcre2_match_context_create_32(nullptr); }
  static Context* copyContext(Context* context) { return pcre2_match_context_copy_32(context); }
  static Data* createData(const Code* code) { return pcre2_match_data_create_from_pattern_32(code, nullptr); }
  static Stack* createStack(std::size_t start, std::size_t maximum) {
    return pcre2_jit_stack_create_32(start, maximum, nullptr);
  }
  static void assignStack(Context* context, Stack* stack) { pcre2_jit_stack_assign_32(context, nullptr, stack); }
  static int jitCompile(Code* code) { return pcre2_jit_compile_32(code, PCRE2_JIT_COMPLETE); }
  static int match(const Code* code, Subject subject, std::size_t length, std::size_t start, std::uint32_t options,
                   Data* data, Context* context) {
    return pcre2_match_32(code, subject, length, start, options, data, context);
  }
  static PCRE2_SIZE* ovector(Data* data) { return pcre2_get_ovector_pointer_32(data); }
  static void setLimits(Context* context, const JsRegexLimits& limits) {
    pcre2_set_match_limit_32(context, limits.matchLimit);
    pcre2_set_depth_limit_32(context, limits.depthLimit);
    pcre2_set_heap_limit_32(context, limits.heapLimitKiB);
  }
};

struct NarrowLibrary {
  using Code = pcre2_code_8;
  using Context = pcre2_match_context_8;
  using Data = pcre2_match_data_8;
  using Stack = pcre2_jit_stack_8;
  using Subject = PCRE2_SPTR8;
  static void free(Code* code) { pcre2_code_free_8(code); }
  static void free(Context* context) { pcre2_match_context_free_8(context); }
  static void free(Data* data) { pcre2_match_data_free_8(data); }
  static void free(Stack* stack) { pcre2_jit_stack_free_8(stack); }
  static Context* createContext() { return pcre2_match_context_create_8(nullptr); }
  static Context* copyContext(Context* context) { return pcre2_match_context_copy_8(context); }
  static Data* createData(const Code* code) { return pcre2_match_data_create_from_pattern_8(code, nullptr); }
  static Stack* createStack(std::size_t start, std::size_t maximum) {
    return pcre2_jit_stack_create_8(start, maximum, nullptr);
  }
  static void assignStack(Context* context, Stack* stack) { pcre2_jit_stack_assign_8(context, nullptr, stack); }
  static int jitCompile(Code* code) { return pcre2_jit_compile_8(code, PCRE2_JIT_COMPLETE); }
  static int match(const Code* code, Subject subject, std::size_t length, std::size_t start, std::uint32_t options,
                   Data* data, Context* context) {
    return pcre2_match_8(code, subject, length, start, options, data, context);
  }
  static PCRE2_SIZE* ovector(Data* data) { return pcre2_get_ovector_pointer_8(data); }
  static void setLimits(Context* context, const JsRegexLimits& limits) {
    pcre2_set_match_limit_8(context, limits.matchLimit);
    pcre2_set_depth_limit_8(context, limits.depthLimit);
    pcre2_set_heap_limit_8(context, limits.heapLimitKiB);
  }
};

template <typename Library>
struct PcreDeleter {
  template <typename T>
  void operator()(T* object) const {
    Library::free(object);
  }
};
template <typename Library, typename T>
using PcrePtr = std::unique_ptr<T, PcreDeleter<Library>>;

// One compiled form of a pattern with its match context. The JIT translation is made on the
// first match, so a pattern compiled and never run costs no machine code.
template <typename Library>
struct PcrePattern {
  PcrePtr<Library, typename Library::Code> code;
  PcrePtr<Library, typename Library::Context> context;
  std::unique_ptr<std::once_flag> jitOnce = std::make_unique<std::once_flag>();

  void prepareJit() const {
    // Without JIT support PCRE2 keeps interpreting; the result is the same.
    std::call_once(*jitOnce, [this] { (void)Library::jitCompile(code.get()); });
  }
};

}  // namespace

struct JsRegex::Compiled {
  std::string source;
  std::string flags;
  JsFlags jsFlags;
  std::size_t captureCount = 0;
  std::shared_ptr<const NameTable> names;
  JsRegexLimits limits;
  PcrePattern<WideLibrary> wide;
  // Absent when PCRE2's UTF-8 mode refuses the translated pattern (it names a surrogate).
  std::optional<PcrePattern<NarrowLibrary>> narrow;
};

namespace {

// The JIT's backtracking memory is the heap limit's: it starts small and grows to that.
constexpr std::size_t kJitStackStart = 32 * 1024;

// Runs one compiled form on one subject. The JIT first backtracks on the machine stack
// (32 KiB); a match that needs more runs again with a stack of up to the heap limit.
template <typename Library>
class PcreRun {
 public:
  PcreRun(const JsRegex::Compiled& compiled, const PcrePattern<Library>& pattern)
      : compiled_(compiled), pattern_(pattern), data_(Library::createData(pattern.code.get())) {
    if (!data_) throw std::bad_alloc();
    pattern_.prepareJit();
  }

  bool find(typename Library::Subject subject, std::size_t length, std::size_t start, std::uint32_t options) {
    typename Library::Context* context = ownContext_ ? ownContext_.get() : pattern_.context.get();
    int result = Library::match(pattern_.code.get(), subject, length, start, options, data_.get(), context);
    if (result == PCRE2_ERROR_JIT_STACKLIMIT && !stack_) {
      growStack();
      result = Library::match(pattern_.code.get(), subject, length, start, options, data_.get(), ownContext_.get());
    }
    if (result == PCRE2_ERROR_NOMATCH) return false;
    if (result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT || result == PCRE2_ERROR_HEAPLIMIT ||
        result == PCRE2_ERROR_JIT_STACKLIMIT) {
      throw JsRegexLimitError("regular expression /" + compiled_.source + "/" + compiled_.flags +
                              " gave up: " + pcreErrorText(result));
    }
    if (result < 0) {
      throw std::runtime_error("regular expression /" + compiled_.source + "/" + compiled_.flags +
                               " failed: " + pcreErrorText(result));
    }
    ovector_ = Library::ovector(data_.get());
    return true;
  }

  const PCRE2_SIZE* ovector() const { return ovector_; }

 private:
  void growStack() {
    const std::size_t maximum = std::max<std::size_t>(kJitStackStart, std::size_t(compiled_.limits.heapLimitKiB) * 1024);
    stack_.reset(Library::createStack(kJitStackStart, maximum));
    ownContext_.reset(Library::copyContext(pattern_.context.get()));
    if (!stack_ || !ownContext_) throw std::bad_alloc();
    Library::assignStack(ownContext_.get(), stack_.get());
  }

  const JsRegex::Compiled& compiled_;
  const PcrePattern<Library>& pattern_;
  PcrePtr<Library, typename Library::Data> data_;
  PcrePtr<Library, typename Library::Stack> stack_;
  PcrePtr<Library, typename Library::Context> ownContext_;
  const PCRE2_SIZE* ovector_ = nullptr;
};

enum class MatchAnchor { asFlags, none };

std::uint32_t anchorOptions(const JsFlags& flags, MatchAnchor anchor) {
  return anchor == MatchAnchor::asFlags && flags.sticky ? PCRE2_ANCHORED : 0;
}

// A subject converted to 32-bit characters. Indexes into `chars_` are character indexes;
// everything handed out is converted to UTF-16 units.
class WideMatcher {
 public:
  using String = std::u16string;
  using View = std::u16string_view;

  WideMatcher(const JsRegex::Compiled& compiled, std::string_view subject)
      : compiled_(compiled), units_(toUtf16(subject)), run_(compiled, compiled.wide) {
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

  std::size_t unitLength() const { return units_.size(); }
  std::size_t length() const { return chars_.size(); }
  // The position one character after `position`.
  std::size_t after(std::size_t position) const { return position + 1; }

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

  // Searches from character index `start`.
  bool find(std::size_t start, MatchAnchor anchor = MatchAnchor::asFlags) {
    if (start > chars_.size()) return false;
    if (!run_.find(reinterpret_cast<PCRE2_SPTR32>(chars_.data()), chars_.size(), start,
                   anchorOptions(compiled_.jsFlags, anchor)))
      return false;
    ovector_ = run_.ovector();
    return true;
  }

  bool matched(std::size_t group) const { return ovector_[2 * group] != PCRE2_UNSET; }
  // Character indexes of a group of the last match.
  std::size_t start(std::size_t group = 0) const { return ovector_[2 * group]; }
  std::size_t end(std::size_t group = 0) const { return ovector_[2 * group + 1]; }
  // The characters [from, to) as UTF-16 units.
  View slice(std::size_t from, std::size_t to) const {
    const std::size_t first = unitIndex(from);
    return View(units_).substr(first, unitIndex(to) - first);
  }
  View captured(std::size_t group) const { return slice(start(group), end(group)); }
  static std::string toText(View units) { return fromUtf16(units); }
  // Text to put into the result.
  String fromText(std::string_view text) const { return toUtf16(text); }
  // The result, once every piece is in place.
  static std::string finish(String&& out) { return fromUtf16(out); }

  JsMatch toMatch() const {
    JsMatch match;
    match.names = compiled_.names;
    match.groups.reserve(compiled_.captureCount + 1);
    for (std::size_t group = 0; group <= compiled_.captureCount; ++group) {
      if (!matched(group)) {
        match.groups.emplace_back(std::nullopt);
        continue;
      }
      match.groups.emplace_back(JsCapture{unitIndex(start(group)), unitIndex(end(group)), toText(captured(group))});
    }
    return match;
  }

 private:
  const JsRegex::Compiled& compiled_;
  std::u16string units_;
  std::u32string chars_;
  // With the u flag: the UTF-16 index of every character, and the length at the end.
  std::vector<std::size_t> unitOffsets_;
  PcreRun<WideLibrary> run_;
  const PCRE2_SIZE* ovector_ = nullptr;
};

// UTF-16 length of `subject` when the narrow form sees its characters as JavaScript does:
// valid UTF-8 without surrogates, and without supplementary characters unless `astralAllowed`.
std::optional<std::size_t> narrowSubjectUnits(std::string_view subject, bool astralAllowed) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(subject.data());
  std::size_t units = 0;
  for (std::size_t at = 0; at < subject.size();) {
    if (at + 8 <= subject.size()) {
      std::uint64_t word;
      std::memcpy(&word, bytes + at, sizeof word);
      if ((word & 0x8080808080808080ull) == 0) {
        at += 8;
        units += 8;
        continue;
      }
    }
    if (bytes[at] < 0x80) {
      ++at;
      ++units;
      continue;
    }
    std::size_t next = at;
    const char32_t c = decodeCodePoint(subject, next);
    // A lead byte that decodes alone is malformed; WTF-8 surrogates are not UTF-8.
    if (next - at == 1 || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    if (c >= 0x10000 && !astralAllowed) return std::nullopt;
    units += c >= 0x10000 ? 2 : 1;
    at = next;
  }
  return units;
}

// A subject matched in place as UTF-8. Positions are byte offsets on character boundaries;
// everything handed out is converted to UTF-16 units, counted forward from the last answer
// so that a walk over all matches counts the subject once.
class NarrowMatcher {
 public:
  using String = std::string;
  using View = std::string_view;

  NarrowMatcher(const JsRegex::Compiled& compiled, std::string_view subject, std::size_t unitLength)
      // PCRE2 refuses a null subject even when it is empty.
      : compiled_(compiled),
        subject_(subject.data() ? subject : std::string_view("")),
        unitLength_(unitLength),
        run_(compiled, *compiled.narrow) {}

  std::size_t unitLength() const { return unitLength_; }
  std::size_t length() const { return subject_.size(); }
  std::size_t after(std::size_t position) const {
    if (position >= subject_.size()) return position + 1;
    std::size_t next = position + 1;
    while (next < subject_.size() && (static_cast<unsigned char>(subject_[next]) & 0xC0) == 0x80) ++next;
    return next;
  }

  // Byte offset of a UTF-16 index; one inside a supplementary character means the whole
  // character, as in V8.
  std::size_t charIndex(std::size_t unitIndex) const {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < subject_.size()) {
      const std::size_t width = unitsAt(at);
      if (units + width > unitIndex) break;
      units += width;
      at = after(at);
    }
    return at;
  }
  std::size_t unitIndex(std::size_t position) const {
    if (position < countedTo_) {
      countedTo_ = 0;
      countedUnits_ = 0;
    }
    countedUnits_ += unitsBetween(countedTo_, position);
    countedTo_ = position;
    return countedUnits_;
  }

  bool find(std::size_t start, MatchAnchor anchor = MatchAnchor::asFlags) {
    if (start > subject_.size()) return false;
    // The subject was checked once for the whole walk.
    if (!run_.find(reinterpret_cast<PCRE2_SPTR8>(subject_.data()), subject_.size(), start,
                   anchorOptions(compiled_.jsFlags, anchor) | PCRE2_NO_UTF_CHECK))
      return false;
    ovector_ = run_.ovector();
    return true;
  }

  bool matched(std::size_t group) const { return ovector_[2 * group] != PCRE2_UNSET; }
  std::size_t start(std::size_t group = 0) const { return ovector_[2 * group]; }
  std::size_t end(std::size_t group = 0) const { return ovector_[2 * group + 1]; }
  View slice(std::size_t from, std::size_t to) const { return subject_.substr(from, to - from); }
  View captured(std::size_t group) const { return slice(start(group), end(group)); }
  static std::string toText(View text) { return std::string(text); }
  // Text to put into the result, read as the UTF-16 matcher reads it: bytes that are not UTF-8
  // become U+FFFD, and halves of a pair that end up side by side join when the result is done.
  View fromText(std::string_view text) {
    if (narrowSubjectUnits(text, true)) return text;
    scratch_ = fromUtf16(toUtf16(text));
    joinHalves_ = joinHalves_ || !isValidUtf8(scratch_);
    return scratch_;
  }
  std::string finish(String&& out) const { return joinHalves_ ? fromUtf16(toUtf16(out)) : std::move(out); }

  JsMatch toMatch() const {
    JsMatch match;
    match.names = compiled_.names;
    match.groups.reserve(compiled_.captureCount + 1);
    // Groups are counted from the match's start: captures of a lookbehind may lie before it.
    const std::size_t matchStart = start();
    const std::size_t matchStartUnit = unitIndex(matchStart);
    auto unitOf = [&](std::size_t position) {
      return position >= matchStart ? matchStartUnit + unitsBetween(matchStart, position)
                                    : matchStartUnit - unitsBetween(position, matchStart);
    };
    for (std::size_t group = 0; group <= compiled_.captureCount; ++group) {
      if (!matched(group)) {
        match.groups.emplace_back(std::nullopt);
        continue;
      }
      match.groups.emplace_back(JsCapture{unitOf(start(group)), unitOf(end(group)), toText(captured(group))});
    }
    return match;
  }

 private:
  std::size_t unitsAt(std::size_t at) const { return static_cast<unsigned char>(subject_[at]) >= 0xF0 ? 2 : 1; }
  std::size_t unitsBetween(std::size_t from, std::size_t to) const {
    std::size_t units = 0;
    for (std::size_t at = from; at < to; ++at) {
      const auto byte = static_cast<unsigned char>(subject_[at]);
      if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
  }

  const JsRegex::Compiled& compiled_;
  std::string_view subject_;
  std::size_t unitLength_;
  PcreRun<NarrowLibrary> run_;
  const PCRE2_SIZE* ovector_ = nullptr;
  mutable std::size_t countedTo_ = 0;
  mutable std::size_t countedUnits_ = 0;
  std::string scratch_;
  bool joinHalves_ = false;
};

// Runs `work` with the matcher that suits the subject.
template <typename Work>
decltype(auto) withMatcher(const JsRegex::Compiled& compiled, std::string_view subject, Work&& work) {
  if (compiled.narrow) {
    if (const std::optional<std::size_t> units = narrowSubjectUnits(subject, compiled.jsFlags.unicode)) {
      NarrowMatcher matcher(compiled, subject, *units);
      return work(matcher);
    }
  }
  WideMatcher matcher(compiled, subject);
  return work(matcher);
}

// Runs `onMatch` for every match, as the global forms of replace and matchAll do; an empty
// match moves on by one character (a code point with the u flag).
template <typename Matcher, typename OnMatch>
void forEachMatch(Matcher& matcher, OnMatch&& onMatch) {
  std::size_t lastIndex = 0;
  while (matcher.find(lastIndex)) {
    onMatch();
    lastIndex = matcher.end() == matcher.start() ? matcher.after(matcher.end()) : matcher.end();
  }
}

// GetSubstitution: expands a replacement template for the current match.
template <typename Matcher>
void appendSubstitution(typename Matcher::String& out, typename Matcher::View replacement, const Matcher& matcher,
                        std::size_t captureCount, const NameTable& names) {
  using Char = typename Matcher::View::value_type;
  const std::size_t matchStart = matcher.start();
  const std::size_t matchEnd = matcher.end();
  auto appendGroup = [&](std::size_t group) {
    if (matcher.matched(group)) out += matcher.captured(group);
  };
  for (std::size_t i = 0; i < replacement.size();) {
    const Char c = replacement[i];
    if (c != Char('$') || i + 1 >= replacement.size()) {
      out.push_back(c);
      ++i;
      continue;
    }
    const Char next = replacement[i + 1];
    if (next == Char('$')) {
      out.push_back(Char('$'));
      i += 2;
    } else if (next == Char('&')) {
      out += matcher.slice(matchStart, matchEnd);
      i += 2;
    } else if (next == Char('`')) {
      out += matcher.slice(0, matchStart);
      i += 2;
    } else if (next == Char('\'')) {
      out += matcher.slice(std::min(matchEnd, matcher.length()), matcher.length());
      i += 2;
    } else if (regexIsDigit(next)) {
      std::size_t digitCount = i + 2 < replacement.size() && regexIsDigit(replacement[i + 2]) ? 2 : 1;
      std::size_t index = next - Char('0');
      if (digitCount == 2) index = index * 10 + (replacement[i + 2] - Char('0'));
      // "$12" with fewer than twelve groups is "$1" followed by "2".
      if (index > captureCount && digitCount == 2) {
        digitCount = 1;
        index = next - Char('0');
      }
      if (index >= 1 && index <= captureCount) {
        appendGroup(index);
      } else {
        out += replacement.substr(i, 1 + digitCount);
      }
      i += 1 + digitCount;
    } else if (next == Char('<')) {
      const std::size_t close = replacement.find(Char('>'), i + 2);
      if (names.empty() || close == Matcher::View::npos) {
        out.push_back(Char('$'));
        out.push_back(Char('<'));
        i += 2;
        continue;
      }
      const std::string name = Matcher::toText(replacement.substr(i + 2, close - i - 2));
      for (const auto& [known, number] : names) {
        if (known == name) {
          appendGroup(number);
          break;
        }
      }
      i = close + 1;
    } else {
      out.push_back(Char('$'));
      ++i;
    }
  }
}

// String#replace's loop; `appendReplacement` adds the text for the current match.
template <typename Matcher, typename AppendReplacement>
std::string replaceMatches(Matcher& matcher, bool global, AppendReplacement&& appendReplacement) {
  typename Matcher::String out;
  out.reserve(matcher.length());
  std::size_t nextSource = 0;
  auto substitute = [&] {
    if (matcher.start() < nextSource) return;
    out += matcher.slice(nextSource, matcher.start());
    appendReplacement(out);
    nextSource = matcher.end();
  };
  if (global) {
    forEachMatch(matcher, substitute);
  } else if (matcher.find(0)) {
    substitute();
  }
  out += matcher.slice(nextSource, matcher.length());
  return matcher.finish(std::move(out));
}

template <typename Matcher>
std::vector<std::optional<std::string>> splitMatches(Matcher& matcher, std::uint32_t maximum,
                                                     std::size_t captureCount) {
  std::vector<std::optional<std::string>> parts;
  const std::size_t size = matcher.length();
  if (size == 0) {
    // An empty subject splits into nothing only when the separator matches it.
    if (!matcher.find(0)) parts.emplace_back(std::string());
    return parts;
  }
  // JavaScript tries a sticky match at each position q in turn; searching forward from q
  // finds the same leftmost match in one call.
  std::size_t p = 0;
  std::size_t q = 0;
  while (q < size) {
    if (!matcher.find(q, MatchAnchor::none)) break;
    const std::size_t matchStart = matcher.start();
    if (matchStart >= size) break;
    const std::size_t e = std::min(matcher.end(), size);
    if (e == p) {
      q = matcher.after(matchStart);
      continue;
    }
    parts.emplace_back(Matcher::toText(matcher.slice(p, matchStart)));
    if (parts.size() == maximum) return parts;
    p = e;
    for (std::size_t group = 1; group <= captureCount; ++group) {
      if (matcher.matched(group)) {
        parts.emplace_back(Matcher::toText(matcher.captured(group)));
      } else {
        parts.emplace_back(std::nullopt);
      }
      if (parts.size() == maximum) return parts;
    }
    q = p;
  }
  parts.emplace_back(Matcher::toText(matcher.slice(p, size)));
  return parts;
}

template <typename Library>
PcrePattern<Library> compilePcre(const std::string& pattern, std::uint32_t options, const JsRegexLimits& limits,
                                 int& errorCode) {
  PcrePattern<Library> compiled;
  PCRE2_SIZE errorOffset = 0;
  if constexpr (std::is_same_v<Library, WideLibrary>) {
    const std::u32string wide(pattern.begin(), pattern.end());
    compiled.code.reset(pcre2_compile_32(reinterpret_cast<PCRE2_SPTR32>(wide.data()), wide.size(), options,
                                         &errorCode, &errorOffset, nullptr));
  } else {
    compiled.code.reset(pcre2_compile_8(reinterpret_cast<PCRE2_SPTR8>(pattern.data()), pattern.size(), options,
                                        &errorCode, &errorOffset, nullptr));
  }
  if (!compiled.code) return compiled;
  compiled.context.reset(Library::createContext());
  if (!compiled.context) throw std::bad_alloc();
  // The JIT honours the match limit too; its stack stands for the depth and heap limits.
  Library::setLimits(compiled.context.get(), limits);
  return compiled;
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
  compiled->limits = limits;
  const std::pair<bool, char> order[] = {
      {jsFlags.hasIndices, 'd'}, {jsFlags.global, 'g'},  {jsFlags.ignoreCase, 'i'}, {jsFlags.multiline, 'm'},
      {jsFlags.dotAll, 's'},     {jsFlags.unicode, 'u'}, {jsFlags.sticky, 'y'}};
  for (const auto& [set, letter] : order) {
    if (set) compiled->flags.push_back(letter);
  }
  compiled->captureCount = translated.captureCount;
  compiled->names = std::make_shared<const NameTable>(std::move(translated.names));

  // UCP gives Unicode case-insensitive matching and \p; \d, \w, \s and \b never reach PCRE2
  // as such, so it does not widen them. The wide form has no UTF mode: the matcher prepares
  // the characters.
  std::uint32_t options = PCRE2_UCP | PCRE2_MATCH_UNSET_BACKREF;
  if (jsFlags.ignoreCase) options |= PCRE2_CASELESS;
  // The translation is ASCII: every other character is an escape.
  const std::string pcrePattern(translated.pcre.begin(), translated.pcre.end());
  int errorCode = 0;
  compiled->wide = compilePcre<WideLibrary>(pcrePattern, options, limits, errorCode);
  if (!compiled->wide.code) {
    const std::string reason = pcreErrorText(errorCode);
    throw JsRegexError(invalidMessage(pattern, flags, reason), reason);
  }
  int narrowError = 0;
  PcrePattern<NarrowLibrary> narrow = compilePcre<NarrowLibrary>(pcrePattern, options | PCRE2_UTF, limits, narrowError);
  if (narrow.code) compiled->narrow.emplace(std::move(narrow));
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
  return withMatcher(*compiled_, subject, [](auto& matcher) { return matcher.find(0); });
}

std::optional<JsMatch> JsRegex::exec(std::string_view subject, std::size_t startIndex) const {
  return withMatcher(*compiled_, subject, [startIndex](auto& matcher) -> std::optional<JsMatch> {
    if (startIndex > matcher.unitLength()) return std::nullopt;
    if (!matcher.find(matcher.charIndex(startIndex))) return std::nullopt;
    return matcher.toMatch();
  });
}

std::vector<JsMatch> JsRegex::matchAll(std::string_view subject) const {
  return withMatcher(*compiled_, subject, [](auto& matcher) {
    std::vector<JsMatch> matches;
    forEachMatch(matcher, [&] { matches.push_back(matcher.toMatch()); });
    return matches;
  });
}

std::string JsRegex::replace(std::string_view subject, std::string_view replacement) const {
  return withMatcher(*compiled_, subject, [&](auto& matcher) {
    using Matcher = std::remove_reference_t<decltype(matcher)>;
    const typename Matcher::String replacementText(matcher.fromText(replacement));
    return replaceMatches(matcher, global(), [&](typename Matcher::String& out) {
      appendSubstitution(out, typename Matcher::View(replacementText), matcher, compiled_->captureCount,
                         *compiled_->names);
    });
  });
}

std::string JsRegex::replace(std::string_view subject,
                             const std::function<std::string(const JsMatch&)>& replacer) const {
  return withMatcher(*compiled_, subject, [&](auto& matcher) {
    using Matcher = std::remove_reference_t<decltype(matcher)>;
    return replaceMatches(matcher, global(), [&](typename Matcher::String& out) {
      out += matcher.fromText(replacer(matcher.toMatch()));
    });
  });
}

std::vector<std::optional<std::string>> JsRegex::split(std::string_view subject,
                                                       std::optional<std::uint32_t> limit) const {
  const std::uint32_t maximum = limit.value_or(0xFFFFFFFFu);
  if (maximum == 0) return {};
  return withMatcher(*compiled_, subject,
                     [&](auto& matcher) { return splitMatches(matcher, maximum, compiled_->captureCount); });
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
