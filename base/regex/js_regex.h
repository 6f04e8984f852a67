#pragma once

// Regular expressions with JavaScript's meaning (ECMAScript RegExp, including the legacy
// forms that browsers accept without the u flag). Texts are UTF-8 (WTF-8 where an unpaired
// surrogate is kept); every index is in UTF-16 code units, as JavaScript reports it.
// Copies share the compiled pattern; a JsRegex can be used from several threads at once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base {

// The pattern or the flags are not valid JavaScript. The message reads like the one
// JavaScript gives: "Invalid regular expression: /(/: Unterminated group".
class JsRegexError : public std::runtime_error {
 public:
  JsRegexError(const std::string& message, std::string reason);
  // The reason alone ("Unterminated group").
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// A match gave up after the work limits of JsRegexLimits, so a hostile pattern cannot hang
// the caller.
class JsRegexLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JsRegexLimits {
  // Backtracking steps per match attempt (PCRE2's match limit).
  std::uint32_t matchLimit = 10'000'000;
  // Nesting of backtracking points (PCRE2's depth limit).
  std::uint32_t depthLimit = 1'000'000;
  // Memory for backtracking, in KiB (PCRE2's heap limit).
  std::uint32_t heapLimitKiB = 64 * 1024;
};

struct JsCapture {
  std::size_t start = 0;  // UTF-16 units
  std::size_t end = 0;
  std::string text;

  bool operator==(const JsCapture&) const = default;
};

struct JsMatch {
  // groups[0] is the whole match and always present; groups[n] is capture n, absent when it
  // took no part in the match (JavaScript's undefined).
  std::vector<std::optional<JsCapture>> groups;
  // Names of the named captures with their group numbers, in the order they open.
  std::shared_ptr<const std::vector<std::pair<std::string, std::size_t>>> names;

  std::size_t index() const { return groups[0]->start; }
  std::size_t end() const { return groups[0]->end; }
  const std::string& text() const { return groups[0]->text; }
  // Text of capture `number` (nullopt when unmatched or out of range).
  std::optional<std::string> group(std::size_t number) const;
  // Text of the named capture (nullopt when unmatched or not a name of the pattern).
  std::optional<std::string> group(std::string_view name) const;
  const std::optional<JsCapture>* namedCapture(std::string_view name) const;
};

class JsRegex {
 public:
  // Flags as JavaScript's: d g i m s u y, each at most once. Throws JsRegexError.
  static JsRegex compile(std::string_view pattern, std::string_view flags = "",
                         const JsRegexLimits& limits = {});
  [[nodiscard]] static std::optional<JsRegex> tryCompile(std::string_view pattern,
                                                         std::string_view flags = "");

  const std::string& source() const;
  // The flags in JavaScript's canonical order ("dgimsuy").
  const std::string& flags() const;
  bool global() const;
  bool ignoreCase() const;
  bool multiline() const;
  bool dotAll() const;
  bool unicode() const;
  bool sticky() const;
  std::size_t captureCount() const;

  // Whether the pattern matches anywhere (at index 0 only when sticky). Matching methods
  // throw JsRegexLimitError when a limit is hit.
  [[nodiscard]] bool test(std::string_view subject) const;
  // The first match at or after `startIndex` (exactly at it when sticky), as RegExp#exec
  // does with lastIndex = startIndex. There is no lastIndex state: the caller passes it.
  [[nodiscard]] std::optional<JsMatch> exec(std::string_view subject, std::size_t startIndex = 0) const;
  // Every match from left to right, as String#matchAll; an empty match moves the search on
  // by one character. Works with or without the g flag; with y the matches must touch.
  [[nodiscard]] std::vector<JsMatch> matchAll(std::string_view subject) const;
  // String#replace: the first match, or every match with the g flag. The replacement text
  // understands $$, $&, $`, $', $1..$99 and $<name>.
  [[nodiscard]] std::string replace(std::string_view subject, std::string_view replacement) const;
  [[nodiscard]] std::string replace(std::string_view subject,
                                    const std::function<std::string(const JsMatch&)>& replacer) const;
  // String#split with this pattern as separator: captures are spliced into the result
  // (absent ones as nullopt), empty matches split between characters, at most `limit` items.
  [[nodiscard]] std::vector<std::optional<std::string>> split(
      std::string_view subject, std::optional<std::uint32_t> limit = std::nullopt) const;

  struct Compiled;

 private:
  explicit JsRegex(std::shared_ptr<const Compiled> compiled) : compiled_(std::move(compiled)) {}

  std::shared_ptr<const Compiled> compiled_;
};

// `text` with every character that has a meaning in a pattern escaped, so that it matches
// itself (also with the u flag).
std::string escapeRegExp(std::string_view text);

}  // namespace base
