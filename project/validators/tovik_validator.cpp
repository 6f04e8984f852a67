/*
 * Implements the form field rules as a fixed table whose rows pair a C++ check with a browser
 * expression meant to give the same verdict. A check returns nothing when the value passes and a
 * message when it does not; most first let blank values through, then read their arguments and
 * judge. Arguments that are absent or unreadable lead to a refusal rather than an error. Lookups
 * hand out pointers into the one static table, so they stay valid while the program runs.
 */
#include "project/validators/tovik_validator.h"

#include <cerrno>
#include <cstdlib>

#include "base/regex/js_regex.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "base/text/ascii.h"

namespace tovik::project {
namespace {

using Arguments = std::vector<ValidatorArgument>;
using Message = std::optional<std::string>;

// A false result also guarantees that the value is present, which is why the checks dereference it
// right after this test without asking again.
bool isBlank(const std::optional<std::string>& value) { return !value || base::trim(*value).empty(); }

// Null means either that there is no argument at this index or that it is a number.
const std::string* textAt(const Arguments& arguments, std::size_t index) {
  if (index >= arguments.size()) return nullptr;
  return std::get_if<std::string>(&arguments[index]);
}

// The custom message sits just past the rule's own arguments, so `argumentCount` doubles as its
// index: for min with 5 and "At least five" it is 1. A number or an empty text there gives the
// default.
std::string chosenMessage(const Arguments& arguments, int argumentCount, std::string_view defaultMessage) {
  const std::string* custom = textAt(arguments, static_cast<std::size_t>(argumentCount));
  return custom != nullptr && !custom->empty() ? *custom : std::string(defaultMessage);
}

// A decimal integer, a 0x-prefixed hexadecimal integer, or a floating-point number with an
// optional sign and exponent; the text is trimmed first.
std::optional<double> readNumber(std::string_view raw) {
  // Copied into a string because strtod needs a terminated text.
  const std::string text(base::trim(raw));
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Asks for at least one character after the prefix. A bare "0x" goes on to the decimal branch,
  // which reads the 0, stops at the x and refuses.
  if (text.size() > i + 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    for (std::size_t k = i + 2; k < text.size(); ++k) {
      if (!base::isAsciiHexDigit(text[k])) return std::nullopt;
    }
    // The sign is left out of the parsed text and applied afterwards: "-0x1F" is read as "0x1F",
    // 31, and returned as -31.
    const double magnitude = std::strtod(("0x" + text.substr(i + 2)).c_str(), nullptr);
    return text[0] == '-' ? -magnitude : magnitude;
  }
  // Counts digits on both sides of the point together, so "5." and ".5" are numbers while "." and
  // a lone sign are not.
  std::size_t digits = 0;
  while (i < text.size() && base::isAsciiDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && base::isAsciiDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && base::isAsciiDigit(text[i])) ++i, ++exponentDigits;
    // "1e" and "1e+" are refused here; strtod alone would read the 1 and ignore the rest.
    if (exponentDigits == 0) return std::nullopt;
  }
  // Anything left over refuses the text: "12px" stops at the p.
  if (i != text.size()) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

// An absent argument and an unreadable text both give an empty result, which the callers treat as
// a refusal.
std::optional<double> numberArgument(const Arguments& arguments) {
  if (arguments.empty()) return std::nullopt;
  if (const double* number = std::get_if<double>(&arguments[0])) return *number;
  return readNumber(std::get<std::string>(arguments[0]));
}

std::string argumentText(const ValidatorArgument& argument) {
  if (const std::string* text = std::get_if<std::string>(&argument)) return *text;
  const double number = std::get<double>(argument);
  // Whole numbers read as written ("5", not "5.0"), as field names in markup are.
  if (number == static_cast<double>(static_cast<long long>(number)))
    return std::to_string(static_cast<long long>(number));
  // to_string writes six decimals: 2.5 becomes "2.500000", and the loop cuts it back to "2.5".
  std::string text = std::to_string(number);
  while (!text.empty() && text.back() == '0') text.pop_back();
  return text;
}

const base::JsRegex& regex(int which) {
  // Compiled on the first call and kept. In the email pattern the parts between dots cannot be
  // empty, so "anna@ex..com" fails, and one dot is required, so "anna@localhost" fails. The link
  // pattern has no end anchor, so a path may follow the host.
  static const base::JsRegex patterns[] = {
      base::JsRegex::compile(R"(^[^\s@]+@[^\s@.]+(\.[^\s@.]+)+$)", "u"),
      base::JsRegex::compile(R"(^\+?[\d\s\-()]{7,}$)"),
      base::JsRegex::compile(R"(^https?://[^\s.]+(\.[^\s.]+)+)", "i"),
  };
  return patterns[which];
}
// These values index the array in regex(), so both must keep the same order.
enum Pattern { kEmail = 0, kPhone = 1, kUrl = 2 };

// A value long enough to reach a built-in rule's work limit is not one the rule vouches for.
bool passes(Pattern which, std::string_view value) {
  try {
    return regex(which).test(value);
  } catch (const base::JsRegexLimitError&) {
    return false;
  }
}

// `[+-]?(\d+\.?\d*|\.\d+)`, whole, scanned once instead of backtracking over the digits.
bool isNumericText(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t whole = 0;
  while (i < text.size() && base::isAsciiDigit(text[i])) ++i, ++whole;
  std::size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && base::isAsciiDigit(text[i])) ++i, ++fraction;
  }
  // The scan has to reach the end: "1,5" stops at the comma and "1e5" at the e. Surrounding spaces
  // are the caller's to trim.
  return i == text.size() && (whole > 0 || fraction > 0);
}

Message email(const std::optional<std::string>& v, const Arguments& a, const FormFieldValues&) {
  // The value is tested untrimmed, so a space around the address refuses it; phone, url and
  // numeric trim first.
  if (isBlank(v) || passes(kEmail, *v)) return std::nullopt;
  return chosenMessage(a, 0, "Enter a valid email address");
}

// Reads opposite to its name: the rule passes when the value is not blank.
Message isEmpty(const std::optional<std::string>& v, const Arguments& a, const FormFieldValues&) {
  if (!isBlank(v)) return std::nullopt;
  return chosenMessage(a, 0, "This field is required");
}

// Compares the texts exactly, without trimming, and counts an absent value as empty on both sides.
// A field that is not in the form never matches.
Message match(const std::optional<std::string>& v, const Arguments& a, const FormFieldValues& f) {
  if (!a.empty()) {
    auto field = f.find(argumentText(a[0]));
    if (field != f.end() && field->second.value_or("") == v.value_or("")) return std::nullopt;
  }
  return chosenMessage(a, 1, "The values do not match");
}

// Shared by max and min; `upper` picks the direction and the limit itself passes. " 10.5 " against
// "10" compares 10.5 with 10 and is refused for max.
template <bool upper>
Message bound(const std::optional<std::string>& v, const Arguments& a, std::string_view defaultMessage) {
  if (isBlank(v)) return std::nullopt;
  const auto value = readNumber(*v);
  const auto limit = numberArgument(a);
  // Both numbers must have been read, so max with the limit "ten" refuses 5.
  if (value && limit && (upper ? *value <= *limit : *value >= *limit)) return std::nullopt;
  return chosenMessage(a, 1, defaultMessage);
}

Message max(const std::optional<std::string>& v, const Arguments& a, const FormFieldValues&) {
  return bound<true>(v, a, "Value is too large");
}

Message min(const std::optional<std::string>& v, const Arguments& a, const FormFieldValues&) {
  return bound<false>(v, a, "Value is too small");
}

template <bool upper>
Message length(const std::optional<std::string>& v, const Arguments& a, std::string_view defaultMessage) {
  if (isBlank(v)) return std::nullopt;
  const auto limit = numberArgument(a);
  // Counts code points of the untrimmed value, so outer spaces add to the length and an emoji made
  // of one code point counts once despite its four bytes.
  const auto count = static_cast<double>(base::codePointCount(*v));
  if (limit && (upper ? count <= *limit : count >= *limit)) return std::nullopt;
  return chosenMessage(a, 1, defaultMessage);
}

Message maxLength(const std::optional<std::string>& v, const Arguments& a, const FormFieldValues&) {
  return length<true>(v, a, "Value is too long");
}

Message minLength(const std::optional<std::string>& v, const Arguments& a, const FormFieldValues&) {
  return length<false>(v, a, "Value is too short");
}

Message numeric(const std::optional<std::string>& v, const Arguments& a, const FormFieldValues&) {
  // Narrower than readNumber: "1e5" and "0x10" are numbers for max and min but not here.
  if (isBlank(v) || isNumericText(base::trim(*v))) return std::nullopt;
  return chosenMessage(a, 0, "Enter a number");
}

// A pattern comes from a document and runs on every validation in the UI thread: a form field's
// text needs far fewer steps than this, while a pattern that backtracks without end stops here
// within milliseconds instead of freezing the screen.
constexpr base::JsRegexLimits kPatternLimits{.matchLimit = 200'000, .depthLimit = 10'000, .heapLimitKiB = 4 * 1024};

Message pattern(const std::optional<std::string>& v, const Arguments& a, const FormFieldValues&) {
  if (isBlank(v)) return std::nullopt;
  // A numeric argument serves as pattern text too: 5 becomes "5".
  const std::string source = a.empty() ? std::string() : argumentText(a[0]);
  if (source.empty()) return chosenMessage(a, 1, "Wrong format");
  std::optional<base::JsRegex> compiled;
  // Compiling has its own try so that a broken pattern is told apart from a value that does not
  // match.
  try {
    compiled = base::JsRegex::compile(source, "u", kPatternLimits);
  } catch (const base::JsRegexError&) {
    return "Invalid pattern: " + source;
  }
  try {
    // Searches anywhere in the value: "AB" accepts "xx AB-12" unless the pattern carries its own
    // anchors.
    if (compiled->test(*v)) return std::nullopt;
  } catch (const base::JsRegexLimitError&) {
    // A pattern that backtracks without end cannot vouch for the value.
  }
  return chosenMessage(a, 1, "Wrong format");
}

Message phone(const std::optional<std::string>& v, const Arguments& a, const FormFieldValues&) {
  if (isBlank(v)) return std::nullopt;
  const std::string_view trimmed = base::trim(*v);
  int digits = 0;
  for (char c : trimmed) digits += base::isAsciiDigit(c) ? 1 : 0;
  // The pattern counts characters, including spaces and brackets, so digits are counted
  // separately: "123 456" fits the pattern with seven characters but has six digits.
  if (passes(kPhone, trimmed) && digits >= 7) return std::nullopt;
  return chosenMessage(a, 0, "Enter a valid phone number");
}

Message url(const std::optional<std::string>& v, const Arguments& a, const FormFieldValues&) {
  if (isBlank(v) || passes(kUrl, base::trim(*v))) return std::nullopt;
  return chosenMessage(a, 0, "Enter a valid link");
}

}  // namespace

const std::vector<TovikValidator>& validatorCatalogue() {
  // Each row repeats the argument count and default message that its check passes to
  // chosenMessage, so change both together. The flag for blanks only describes the check; the
  // skipping itself happens inside the function and is not part of the expression. The length
  // expressions spread the text into an array because that splits by code points, as
  // codePointCount does.
  static const std::vector<TovikValidator> catalogue = {
      {"email", 0, "Enter a valid email address", true, email,
       R"(/^[^\s@]+@[^\s@.]+(\.[^\s@.]+)+$/u.test(v))"},
      {"isEmpty", 0, "This field is required", false, isEmpty, R"(v != null && String(v).trim() !== '')"},
      {"match", 1, "The values do not match", false, match,
       R"((a[0] in f) && String(f[a[0]] ?? '') === String(v ?? ''))"},
      {"max", 1, "Value is too large", true, max,
       R"(!isNaN(parseFloat(v)) && isFinite(v) && parseFloat(v) <= Number(a[0]))"},
      {"maxLength", 1, "Value is too long", true, maxLength, R"([...String(v)].length <= Number(a[0]))"},
      {"min", 1, "Value is too small", true, min,
       R"(!isNaN(parseFloat(v)) && isFinite(v) && parseFloat(v) >= Number(a[0]))"},
      {"minLength", 1, "Value is too short", true, minLength, R"([...String(v)].length >= Number(a[0]))"},
      {"numeric", 0, "Enter a number", true, numeric, R"(/^[+-]?(\d+\.?\d*|\.\d+)$/.test(String(v).trim()))"},
      {"pattern", 1, "Wrong format", true, pattern, R"(new RegExp(a[0], 'u').test(String(v)))"},
      {"phone", 0, "Enter a valid phone number", true, phone,
       R"(/^\+?[\d\s\-()]{7,}$/.test(String(v).trim()) && (String(v).match(/\d/g) || []).length >= 7)"},
      {"url", 0, "Enter a valid link", true, url,
       R"(/^https?:\/\/[^\s.]+(\.[^\s.]+)+/i.test(String(v).trim()))"},
  };
  return catalogue;
}

// Names are compared exactly, including case; an unknown name gives null.
const TovikValidator* findValidator(std::string_view name) {
  for (const auto& validator : validatorCatalogue()) {
    if (validator.name == name) return &validator;
  }
  return nullptr;
}

std::vector<std::string> validatorNames() {
  std::vector<std::string> names;
  for (const auto& validator : validatorCatalogue()) names.emplace_back(validator.name);
  return names;
}

}  // namespace tovik::project
