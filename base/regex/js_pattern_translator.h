#pragma once

// Turns a JavaScript regular expression into an equivalent PCRE2 pattern for PCRE2's
// non-UTF mode, where each subject character is one UTF-16 unit (without the u flag) or one
// code point (with it), just as JavaScript sees the text. The JavaScript grammar is parsed in full, so
// anything JavaScript rejects is rejected here, and constructs that only PCRE2 knows (possessive quantifiers,
// atomic groups, inline options, comments, recursion, \A, \Z, ...) never reach PCRE2 with their PCRE2
// meaning. Internal to base/regex.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base::regex_detail {

struct JsFlags {
  bool hasIndices = false;
  bool global = false;
  bool ignoreCase = false;
  bool multiline = false;
  bool dotAll = false;
  bool unicode = false;
  bool sticky = false;
};

// A pattern or flags that JavaScript would refuse; the message is the reason alone.
class PatternSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws PatternSyntaxError("Invalid flags") for unknown or repeated flags.
JsFlags parseFlags(std::string_view flags);

struct TranslatedPattern {
  // ASCII only: every other character is written as an \x{...} escape.
  std::u16string pcre;
  std::size_t captureCount = 0;
  // Capture group names with their group numbers, in the order the groups open.
  std::vector<std::pair<std::string, std::size_t>> names;
};

// `pattern` is UTF-8 (WTF-8 for unpaired surrogates), as JavaScript's source text would be.
TranslatedPattern translatePattern(std::string_view pattern, const JsFlags& flags);

}  // namespace base::regex_detail
