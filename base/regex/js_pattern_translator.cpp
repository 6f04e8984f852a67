/*
 * Rewrites a JavaScript regular expression as a PCRE2 pattern and reports its capture groups.
 * translatePattern converts the text to UTF-16 and runs one Translator: a first scan counts the
 * groups, then a recursive descent reads src_ through pos_ and appends to out_ as it goes, with no
 * syntax tree in between. Constructs that the two engines read differently, such as line ends, \w,
 * \b and the dot, are written out from explicit character sets. The flags decide both which
 * grammar is accepted and which sets are written; a pattern that breaks the grammar ends in a
 * PatternSyntaxError.
 */
#include "base/regex/js_pattern_translator.h"

#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/text/utf8.h"

namespace base::regex_detail {
namespace {

// One past the last code point, so peek() can return it at the end of the pattern and no test for
// a real character succeeds.
constexpr char32_t kEnd = 0x110000;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
// The highest character without the u flag, when the pattern is read as single UTF-16 units;
// complemented sets stop here.
constexpr char32_t kMaxUnit = 0xFFFF;
// PCRE2's own ceiling for counted repetition.
constexpr std::uint64_t kMaxRepeat = 65535;

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isOctalDigit(char32_t c) { return c >= '0' && c <= '7'; }
bool isAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isHexDigit(char32_t c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Expects a character that isHexDigit accepts: 'b' gives 11, 'F' gives 15.
int hexValue(char32_t c) {
  if (isDigit(c)) return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  return static_cast<int>(c - 'A' + 10);
}
// The characters a backslash may make literal under the u flag; parseCharacterEscape adds '/' and,
// inside a class, '-'.
bool isSyntaxCharacter(char32_t c) {
  return c == '^' || c == '$' || c == '\\' || c == '.' || c == '*' || c == '+' || c == '?' || c == '(' ||
         c == ')' || c == '[' || c == ']' || c == '{' || c == '}' || c == '|';
}

// Both ends belong to the range; a single character has lo equal to hi.
struct Range {
  char32_t lo;
  char32_t hi;
};

// JavaScript's \s: WhiteSpace and LineTerminator.
constexpr std::array<Range, 10> kWhitespace = {{{0x09, 0x0D},
                                                {0x20, 0x20},
                                                {0xA0, 0xA0},
                                                {0x1680, 0x1680},
                                                {0x2000, 0x200A},
                                                {0x2028, 0x2029},
                                                {0x202F, 0x202F},
                                                {0x205F, 0x205F},
                                                {0x3000, 0x3000},
                                                {0xFEFF, 0xFEFF}}};
constexpr std::array<Range, 1> kDigits = {{{'0', '9'}}};
// In code point order, as complement() needs: '_' is 0x5F, between 'Z' (0x5A) and 'a' (0x61).
constexpr std::array<Range, 4> kWordCharacters = {{{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}}};
// With both the i and u flags, \w also takes the two characters whose case folding is an
// ASCII word character: U+017F (long s) and U+212A (Kelvin sign).
constexpr std::array<Range, 6> kWordCharactersFolded = {
    {{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}, {0x17F, 0x17F}, {0x212A, 0x212A}}};
constexpr std::array<Range, 4> kLineTerminators = {
    {{0x0A, 0x0A}, {0x0D, 0x0D}, {0x2028, 0x2028}, {0x2029, 0x2029}}};

struct NamePair {
  const char* longName;
  const char* shortName;
};

// Long names may share a short one (Mark and Combining_Mark both give M), so the table is read
// only from long to short.
constexpr NamePair kGeneralCategories[] = {
    {"Cased_Letter", "LC"},
    {"Close_Punctuation", "Pe"},
    {"Connector_Punctuation", "Pc"},
    {"Control", "Cc"},
    {"Currency_Symbol", "Sc"},
    {"Dash_Punctuation", "Pd"},
    {"Decimal_Number", "Nd"},
    {"Enclosing_Mark", "Me"},
    {"Final_Punctuation", "Pf"},
    {"Format", "Cf"},
    {"Initial_Punctuation", "Pi"},
    {"Letter", "L"},
    {"Letter_Number", "Nl"},
    {"Line_Separator", "Zl"},
    {"Lowercase_Letter", "Ll"},
    {"Mark", "M"},
    {"Combining_Mark", "M"},
    {"Math_Symbol", "Sm"},
    {"Modifier_Letter", "Lm"},
    {"Modifier_Symbol", "Sk"},
    {"Nonspacing_Mark", "Mn"},
    {"Number", "N"},
    {"Open_Punctuation", "Ps"},
    {"Other", "C"},
    {"Other_Letter", "Lo"},
    {"Other_Number", "No"},
    {"Other_Punctuation", "Po"},
    {"Other_Symbol", "So"},
    {"Paragraph_Separator", "Zp"},
    {"Private_Use", "Co"},
    {"Punctuation", "P"},
    {"punct", "P"},
    {"Separator", "Z"},
    {"Space_Separator", "Zs"},
    {"Spacing_Mark", "Mc"},
    {"Surrogate", "Cs"},
    {"Symbol", "S"},
    {"Titlecase_Letter", "Lt"},
    {"Unassigned", "Cn"},
    {"Uppercase_Letter", "Lu"},
    {"digit", "Nd"},
    {"cntrl", "Cc"},
};

constexpr const char* kShortGeneralCategories[] = {"C",  "Cc", "Cf", "Cn", "Co", "Cs", "L",  "LC", "Ll", "Lm",
                                                   "Lo", "Lt", "Lu", "M",  "Mc", "Me", "Mn", "N",  "Nd", "Nl",
                                                   "No", "P",  "Pc", "Pd", "Pe", "Pf", "Pi", "Po", "Ps", "S",
                                                   "Sc", "Sk", "Sm", "So", "Z",  "Zl", "Zp", "Zs"};

// The binary properties JavaScript accepts in \p{...}, long names and aliases.
constexpr NamePair kBinaryProperties[] = {
    {"ASCII", "ASCII"},
    {"ASCII_Hex_Digit", "AHex"},
    {"Alphabetic", "Alpha"},
    {"Any", "Any"},
    {"Assigned", "Assigned"},
    {"Bidi_Control", "Bidi_C"},
    {"Bidi_Mirrored", "Bidi_M"},
    {"Case_Ignorable", "CI"},
    {"Cased", "Cased"},
    {"Changes_When_Casefolded", "CWCF"},
    {"Changes_When_Casemapped", "CWCM"},
    {"Changes_When_Lowercased", "CWL"},
    {"Changes_When_NFKC_Casefolded", "CWKCF"},
    {"Changes_When_Titlecased", "CWT"},
    {"Changes_When_Uppercased", "CWU"},
    {"Dash", "Dash"},
    {"Default_Ignorable_Code_Point", "DI"},
    {"Deprecated", "Dep"},
    {"Diacritic", "Dia"},
    {"Emoji", "Emoji"},
    {"Emoji_Component", "EComp"},
    {"Emoji_Modifier", "EMod"},
    {"Emoji_Modifier_Base", "EBase"},
    {"Emoji_Presentation", "EPres"},
    {"Extended_Pictographic", "ExtPict"},
    {"Extender", "Ext"},
    {"Grapheme_Base", "Gr_Base"},
    {"Grapheme_Extend", "Gr_Ext"},
    {"Hex_Digit", "Hex"},
    {"IDS_Binary_Operator", "IDSB"},
    {"IDS_Trinary_Operator", "IDST"},
    {"ID_Continue", "IDC"},
    {"ID_Start", "IDS"},
    {"Ideographic", "Ideo"},
    {"Join_Control", "Join_C"},
    {"Logical_Order_Exception", "LOE"},
    {"Lowercase", "Lower"},
    {"Math", "Math"},
    {"Noncharacter_Code_Point", "NChar"},
    {"Pattern_Syntax", "Pat_Syn"},
    {"Pattern_White_Space", "Pat_WS"},
    {"Quotation_Mark", "QMark"},
    {"Radical", "Radical"},
    {"Regional_Indicator", "RI"},
    {"Sentence_Terminal", "STerm"},
    {"Soft_Dotted", "SD"},
    {"Terminal_Punctuation", "Term"},
    {"Unified_Ideograph", "UIdeo"},
    {"Uppercase", "Upper"},
    {"Variation_Selector", "VS"},
    {"White_Space", "space"},
    {"XID_Continue", "XIDC"},
    {"XID_Start", "XIDS"},
};

// Compares exactly, letter case included: "Lu" and "Uppercase_Letter" give "Lu", while "lu" gives
// null. The result points into the constant tables and stays valid.
const char* generalCategoryShortName(std::string_view name) {
  for (const char* shortName : kShortGeneralCategories) {
    if (name == shortName) return shortName;
  }
  for (const auto& pair : kGeneralCategories) {
    if (name == pair.longName) return pair.shortName;
  }
  return nullptr;
}

// Either spelling gives the long name, which parseProperty hands to both PCRE2 and ICU; null means
// the name is not in the table.
const char* binaryPropertyLongName(std::string_view name) {
  for (const auto& pair : kBinaryProperties) {
    if (name == pair.longName || name == pair.shortName) return pair.longName;
  }
  return nullptr;
}

template <std::size_t N>
std::vector<Range> toVector(const std::array<Range, N>& ranges) {
  return {ranges.begin(), ranges.end()};
}

// `ranges` sorted and not overlapping.
std::vector<Range> complement(const std::vector<Range>& ranges, char32_t maximum) {
  // next is the first character not yet covered. For the digits and a maximum of 0xFFFF the result
  // is 0 to 0x2F and 0x3A to 0xFFFF; an empty input gives the whole span.
  std::vector<Range> result;
  char32_t next = 0;
  for (const auto& range : ranges) {
    // lo above next means lo is at least 1, so lo - 1 cannot wrap. Neighbours such as 0x2028 and
    // 0x2029 leave no gap between them.
    if (range.lo > next) result.push_back({next, range.lo - 1});
    next = range.hi + 1;
  }
  // A last range ending at maximum leaves next one past it, and no tail is added.
  if (next <= maximum) result.push_back({next, maximum});
  return result;
}

// Widens byte by byte without decoding, so the text must be plain ASCII.
void appendAscii(std::u16string& out, std::string_view text) {
  for (const char c : text) out.push_back(static_cast<char16_t>(c));
}

// Only ASCII letters and digits go out as themselves. Everything else becomes a hex escape, so no
// literal can be taken for PCRE2 syntax: '-' is written \x{2d}.
void appendCharacter(std::u16string& out, char32_t c) {
  if ((c >= '0' && c <= '9') || isAsciiLetter(c)) {
    out.push_back(static_cast<char16_t>(c));
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  char buffer[16];
  int length = 0;
  // Digits are collected lowest first and written in reverse: 0x2D stores d, then 2. The loop runs
  // at least once, so character 0 still gets a digit.
  do {
    buffer[length++] = kHex[c & 0xF];
    c >>= 4;
  } while (c != 0);
  appendAscii(out, "\\x{");
  while (length > 0) out.push_back(static_cast<char16_t>(buffer[--length]));
  out.push_back(u'}');
}

// One member of a bracketed class; kind tells which of the other fields counts. A builtin keeps
// its letter, since how it is written depends on the flags and is settled in emitClassItems.
struct ClassItem {
  enum class Kind { range, builtin, property };
  Kind kind = Kind::range;
  Range range{0, 0};
  char builtin = 0;         // d D s S w W
  std::u16string property;  // PCRE2 class members: \p{...}, \P{...} or ranges
};

// Good for one pattern: run() starts from the initial state and moves the results out. The parse
// methods advance pos_ and the emit methods append to out_.
class Translator {
 public:
  Translator(std::u16string source, const JsFlags& flags) : src_(std::move(source)), flags_(flags) {}

  TranslatedPattern run() {
    // Must come first: the parser needs the final group count and names to tell a backreference
    // from an octal escape or a literal k.
    prescan();
    parseDisjunction();
    // The descent stops only at the end or at a ')' that no group has claimed, as in "a)b".
    if (!atEnd()) fail("Unmatched ')'");
    TranslatedPattern result;
    result.pcre = std::move(out_);
    result.captureCount = captureCount_;
    result.names = std::move(names_);
    return result;
  }

 private:
  [[noreturn]] void fail(const char* reason) const { throw PatternSyntaxError(reason); }

  bool atEnd() const { return pos_ >= src_.size(); }
  // Looks at raw UTF-16 units even with the u flag. That is enough for the grammar, whose own
  // characters are single units.
  char32_t peek(std::size_t ahead = 0) const {
    return pos_ + ahead < src_.size() ? static_cast<char32_t>(src_[pos_ + ahead]) : kEnd;
  }
  // Expects pos_ within the pattern, since substr throws beyond the end; parseGroup has just seen
  // a '?' there.
  bool lookingAt(std::u16string_view text) const {
    return std::u16string_view(src_).substr(pos_).starts_with(text);
  }

  // One source character: a code point with the u flag, a UTF-16 unit without it.
  char32_t takeCharacter() {
    // The caller has checked that a character is left. With the u flag the units D83D DE00 give
    // 0x10000 + 0xF400 + 0x200 = 0x1F600; a surrogate without its partner is returned as it is.
    const char32_t c = src_[pos_++];
    if (flags_.unicode && isHighSurrogate(c) && !atEnd() && isLowSurrogate(src_[pos_])) {
      const char32_t low = src_[pos_++];
      return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
    return c;
  }

  char32_t maximum() const { return flags_.unicode ? kMaxCodePoint : kMaxUnit; }

  // Group count and names first, since \1 and \k<name> may refer forward.
  void prescan() {
    const std::size_t size = src_.size();
    for (std::size_t i = 0; i < size; ++i) {
      const char16_t c = src_[i];
      if (c == u'\\') {
        // Skips the escaped character, so "\(" opens no group and "\[" opens no class.
        ++i;
      } else if (c == u'[') {
        // A parenthesis inside a class is a plain character: "[(](a)" has one group. A ']' right
        // after "[" or "[^" already closes the class, as in parseClass.
        ++i;
        if (i < size && src_[i] == u'^') ++i;
        for (; i < size && src_[i] != u']'; ++i) {
          if (src_[i] == u'\\') ++i;
        }
      } else if (c == u'(') {
        if (i + 1 < size && src_[i + 1] != u'?') {
          // Numbers follow the order of the opening parentheses, the same order in which
          // parseGroup counts.
          ++totalCaptures_;
        } else if (i + 3 < size && src_[i + 1] == u'?' && src_[i + 2] == u'<' && src_[i + 3] != u'=' &&
                   src_[i + 3] != u'!') {
          ++totalCaptures_;
          hasNamedGroups_ = true;
          // For "(?<year>" at index 0 the '>' is at 7, so the name is the 4 units from index 3.
          // Without a '>' no name is recorded and parseGroupName reports the error later.
          const std::size_t close = src_.find(u'>', i + 3);
          if (close != std::u16string::npos) {
            prescanNames_.emplace_back(fromUtf16(std::u16string_view(src_).substr(i + 3, close - i - 3)),
                                       totalCaptures_);
          }
        }
      }
    }
  }

  // Returns at the end or at a ')' without consuming it; the caller decides whether that is right.
  // An empty alternative, as in "a|", simply writes nothing.
  void parseDisjunction() {
    parseAlternative();
    while (!atEnd() && peek() == '|') {
      ++pos_;
      out_.push_back(u'|');
      parseAlternative();
    }
  }

  void parseAlternative() {
    while (!atEnd() && peek() != '|' && peek() != ')') parseTerm();
  }

  // Reads one atom or assertion and at most one quantifier. A second one, as in "a++", becomes the
  // start of the next term and fails there, so PCRE2 never sees its possessive form.
  void parseTerm() {
    const char32_t c = peek();
    bool quantifiable = true;
    switch (c) {
      case '^':
        ++pos_;
        emitLineStart();
        quantifiable = false;
        break;
      case '$':
        ++pos_;
        emitLineEnd();
        quantifiable = false;
        break;
      case '\\':
        // The word boundaries are handled here because they match no character and take no
        // quantifier; parseAtomEscape deals only with atoms.
        if (peek(1) == 'b' || peek(1) == 'B') {
          pos_ += 2;
          emitWordBoundary(src_[pos_ - 1] == u'B');
          quantifiable = false;
        } else {
          ++pos_;
          parseAtomEscape();
        }
        break;
      case '(':
        quantifiable = parseGroup();
        break;
      case '.':
        ++pos_;
        // The s option is set inside the group, so the dot takes every character whatever options
        // the pattern is compiled with.
        if (flags_.dotAll) {
          appendAscii(out_, "(?s:.)");
        } else {
          // PCRE2's own dot follows its newline setting, so JavaScript's four line terminators are
          // excluded by hand: 0 to 9, B to C, E to 2027 and 202A upward, in hex.
          emitClass(complement(toVector(kLineTerminators), maximum()));
        }
        break;
      case '[':
        parseClass();
        break;
      case '*':
      case '+':
      case '?':
        fail("Nothing to repeat");
      case '{':
        // A brace that forms a quantifier has nothing before it here. Other braces are literal
        // without the u flag: "{,5}" matches those four characters.
        if (isQuantifierAt(pos_)) fail("Nothing to repeat");
        if (flags_.unicode) fail("Lone quantifier brackets");
        ++pos_;
        emitLiteral(c);
        break;
      case '}':
      case ']':
        if (flags_.unicode) fail("Lone quantifier brackets");
        ++pos_;
        emitLiteral(c);
        break;
      default:
        emitLiteral(takeCharacter());
        break;
    }
    if (atEnd()) return;
    const char32_t next = peek();
    // A '{' that starts no quantifier is left for the next term, which takes it as a literal or
    // rejects it.
    if (next == '*' || next == '+' || next == '?' || (next == '{' && isQuantifierAt(pos_))) {
      if (!quantifiable) fail("Nothing to repeat");
      parseQuantifier();
    }
  }

  // Only looks ahead. Accepts "{2}", "{2,}" and "{2,5}"; "{}", "{,5}" and "{2" are not
  // quantifiers.
  bool isQuantifierAt(std::size_t at) const {
    if (at >= src_.size() || src_[at] != u'{') return false;
    std::size_t i = at + 1;
    const std::size_t firstDigits = i;
    while (i < src_.size() && isDigit(src_[i])) ++i;
    if (i == firstDigits) return false;
    if (i < src_.size() && src_[i] == u'}') return true;
    if (i >= src_.size() || src_[i] != u',') return false;
    ++i;
    while (i < src_.size() && isDigit(src_[i])) ++i;
    return i < src_.size() && src_[i] == u'}';
  }

  std::uint64_t takeNumber() {
    std::uint64_t value = 0;
    while (!atEnd() && isDigit(peek())) {
      const std::uint64_t digit = peek() - '0';
      // Sticks at the largest value instead of overflowing, so a number with far too many digits
      // still compares as too large for a repeat count or a group number.
      value = value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10
                  ? std::numeric_limits<std::uint64_t>::max()
                  : value * 10 + digit;
      ++pos_;
    }
    return value;
  }

  void parseQuantifier() {
    const char32_t c = src_[pos_++];
    if (c == '{') {
      // parseTerm has already checked the braces with isQuantifierAt, so the digits, the optional
      // comma and the closing brace are known to be there.
      const std::uint64_t minimum = takeNumber();
      std::uint64_t maximumCount = minimum;
      bool unbounded = false;
      if (peek() == ',') {
        ++pos_;
        if (peek() == '}') {
          unbounded = true;
        } else {
          maximumCount = takeNumber();
        }
      }
      ++pos_;  // '}'
      // Equal bounds are fine and are written in the short form: "{3,3}" becomes "{3}".
      if (!unbounded && maximumCount < minimum) fail("numbers out of order in {} quantifier");
      if (minimum > kMaxRepeat || (!unbounded && maximumCount > kMaxRepeat)) fail("Quantifier too large");
      out_.push_back(u'{');
      appendAscii(out_, std::to_string(minimum));
      if (unbounded) {
        out_.push_back(u',');
      } else if (maximumCount != minimum) {
        out_.push_back(u',');
        appendAscii(out_, std::to_string(maximumCount));
      }
      out_.push_back(u'}');
    } else {
      out_.push_back(static_cast<char16_t>(c));
    }
    // A '?' directly after a quantifier makes it lazy, with the same spelling in both engines.
    if (peek() == '?') {
      ++pos_;
      out_.push_back(u'?');
    }
  }

  // Returns whether a quantifier may follow.
  bool parseGroup() {
    // Each group is a level of this descent; a hostile pattern must not exhaust the stack.
    if (groupDepth_ >= kMaxGroupDepth) fail("Groups nested too deeply");
    // Lowered again only on success; a failure throws and ends the whole translation. 250 nested
    // groups pass, the next one fails.
    ++groupDepth_;
    ++pos_;  // '('
    bool quantifiable = true;
    if (peek() == '?') {
      if (lookingAt(u"?:")) {
        pos_ += 2;
        appendAscii(out_, "(?:");
      } else if (lookingAt(u"?=") || lookingAt(u"?!")) {
        // The kind is tested again before pos_ moves, since lookingAt reads from pos_.
        appendAscii(out_, lookingAt(u"?=") ? "(?=" : "(?!");
        pos_ += 2;
        // Quantified lookaheads are a legacy form that only non-unicode patterns allow.
        quantifiable = !flags_.unicode;
      } else if (lookingAt(u"?<=") || lookingAt(u"?<!")) {
        // Lookbehinds must be tested before the plain "?<" below, which is a prefix of both and
        // would take them for named groups.
        appendAscii(out_, lookingAt(u"?<=") ? "(?<=" : "(?<!");
        pos_ += 3;
        quantifiable = false;
      } else if (lookingAt(u"?<")) {
        pos_ += 2;
        std::string name = parseGroupName();
        // Names are compared in UTF-8 against the groups opened so far, so the second of two equal
        // names fails.
        for (const auto& existing : names_) {
          if (existing.first == name) fail("Duplicate capture group name");
        }
        // The number is taken before the body is parsed, so an outer group comes before the groups
        // inside it.
        names_.emplace_back(std::move(name), ++captureCount_);
        // Written as an ordinary group. The name travels only in names_, so PCRE2's own rules for
        // group names never apply.
        out_.push_back(u'(');
      } else {
        fail("Invalid group");
      }
    } else {
      ++captureCount_;
      out_.push_back(u'(');
    }
    parseDisjunction();
    // parseDisjunction stops only at the end or at a ')', so this failure means the pattern ran
    // out.
    if (atEnd() || peek() != ')') fail("Unterminated group");
    ++pos_;
    out_.push_back(u')');
    --groupDepth_;
    return quantifiable;
  }

  // After "(?<" or "\k<"; consumes the closing '>'.
  std::string parseGroupName() {
    std::u32string name;
    for (;;) {
      if (atEnd()) fail("Invalid capture group name");
      if (peek() == '>') {
        ++pos_;
        break;
      }
      char32_t c = src_[pos_++];
      // Pairs are joined even without the u flag, because the identifier check below needs the
      // whole code point.
      if (isHighSurrogate(c) && !atEnd() && isLowSurrogate(peek())) {
        c = 0x10000 + ((c - 0xD800) << 10) + (src_[pos_++] - 0xDC00);
      }
      // The first character must be able to start an identifier, later ones to continue it, which
      // also lets in the two zero-width joiners: "a1" is a name, "1a" is not.
      const bool valid = c == '$' || c == '_' ||
                         (name.empty() ? u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ID_START)
                                       : (c == 0x200C || c == 0x200D ||
                                          u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ID_CONTINUE)));
      if (!valid) fail("Invalid capture group name");
      name.push_back(c);
    }
    if (name.empty()) fail("Invalid capture group name");
    // Given as UTF-8, the form in which prescan() stored its names, so the two can be compared
    // directly.
    return fromCodePoints(name);
  }

  // Called with pos_ just after the backslash; writes the atom straight to out_.
  void parseAtomEscape() {
    if (atEnd()) fail("\\ at end of pattern");
    const char32_t c = peek();
    switch (c) {
      case 'd':
      case 'D':
      case 's':
      case 'S':
      case 'w':
      case 'W':
        ++pos_;
        emitBuiltinAtom(static_cast<char>(c));
        return;
      case 'k':
        // Without the u flag and without a named group anywhere in the pattern, \k is just the
        // letter, and "\k<a>" matches "k<a>".
        if (flags_.unicode || hasNamedGroups_) {
          ++pos_;
          if (peek() != '<') fail("Invalid named reference");
          ++pos_;
          const std::string name = parseGroupName();
          // Searches the names from the first scan, not names_, because the group may come later:
          // "\k<a>(?<a>x)" becomes "\g{1}(x)".
          for (const auto& [known, number] : prescanNames_) {
            if (known == name) {
              emitBackreference(number);
              return;
            }
          }
          fail("Invalid named capture referenced");
        }
        ++pos_;
        emitLiteral('k');
        return;
      case 'p':
      case 'P':
        if (flags_.unicode) {
          ++pos_;
          const std::u16string members = parseProperty(c == 'P');
          // Happens when a property written out as ranges has no members, such as \P{Any} with the
          // i flag. PCRE2 does not read "[]" as an empty class by default, so an assertion that
          // always fails stands in.
          if (members.empty()) {
            appendAscii(out_, "(?!)");
          } else {
            out_.push_back(u'[');
            out_ += members;
            out_.push_back(u']');
          }
          return;
        }
        // Without the u flag \p is the letter p, and a following "{L}" is read as ordinary
        // characters.
        ++pos_;
        emitLiteral(c);
        return;
      default:
        break;
    }
    if (c >= '1' && c <= '9') {
      const std::size_t start = pos_;
      const std::uint64_t number = takeNumber();
      // The total count is used, so a reference to a group further on is still a reference. For
      // example, \2 with one group in the pattern is not.
      if (number <= totalCaptures_) {
        emitBackreference(static_cast<std::size_t>(number));
        return;
      }
      if (flags_.unicode) fail("Invalid escape");
      // Goes back to the first digit to read it the old way. With no groups, \12 is octal 12, a
      // line feed, and \18 is character 1 followed by the digit 8.
      pos_ = start;
      // 8 and 9 are no octal digits, so \8 is the digit itself.
      if (c >= '8') {
        ++pos_;
        emitLiteral(c);
        return;
      }
      emitLiteral(takeLegacyOctal());
      return;
    }
    emitLiteral(parseCharacterEscape(/*inClass=*/false));
  }

  // A character escape after the backslash (the escapes that denote one character).
  char32_t parseCharacterEscape(bool inClass) {
    const char32_t c = peek();
    switch (c) {
      case 'f':
        ++pos_;
        return 0x0C;
      case 'n':
        ++pos_;
        return 0x0A;
      case 'r':
        ++pos_;
        return 0x0D;
      case 't':
        ++pos_;
        return 0x09;
      case 'v':
        ++pos_;
        return 0x0B;
      case 'c': {
        const char32_t letter = peek(1);
        // Inside a class the older grammar also takes digits and the underscore after \c; outside,
        // only letters.
        if (isAsciiLetter(letter) || (inClass && !flags_.unicode && (isDigit(letter) || letter == '_'))) {
          pos_ += 2;
          // Keeps the low five bits: 'J' (74) and 'j' (106) both give 10, '_' (95) gives 31.
          return letter % 32;
        }
        if (flags_.unicode) fail("Invalid unicode escape");
        // A lone "\c" stands for a backslash; the "c" is read again as itself.
        return '\\';
      }
      case '0':
        // \0 is the null character only when no digit follows; \012 goes to the octal reader and
        // gives 10.
        if (!isDigit(peek(1))) {
          ++pos_;
          return 0;
        }
        if (flags_.unicode) fail("Invalid decimal escape");
        return takeLegacyOctal();
      case 'x':
        // Both digits must be there: \x41 is 4 * 16 + 1 = 65, while "\x4" without the u flag
        // matches the text "x4".
        if (isHexDigit(peek(1)) && isHexDigit(peek(2))) {
          const char32_t value = static_cast<char32_t>(hexValue(peek(1)) * 16 + hexValue(peek(2)));
          pos_ += 3;
          return value;
        }
        if (flags_.unicode) fail("Invalid escape");
        ++pos_;
        return 'x';
      case 'u':
        return parseUnicodeEscape();
      default:
        break;
    }
    if (flags_.unicode) {
      // With the u flag only these may be escaped to stand for themselves; an escape such as \q is
      // an error.
      if (isSyntaxCharacter(c) || c == '/' || (inClass && c == '-')) {
        ++pos_;
        return c;
      }
      fail("Invalid escape");
    }
    // Without the u flag any other escaped character stands for itself.
    return takeCharacter();
  }

  // Expects an octal digit at pos_ and leaves what it cannot use for the next read.
  char32_t takeLegacyOctal() {
    const char32_t first = peek();
    char32_t value = first - '0';
    ++pos_;
    if (isOctalDigit(peek())) {
      value = value * 8 + (peek() - '0');
      ++pos_;
      // A third digit is taken only when the result stays within 255: \377 is 255, but \400 is
      // \40, a space, followed by the digit 0.
      if (first <= '3' && isOctalDigit(peek())) {
        value = value * 8 + (peek() - '0');
        ++pos_;
      }
    }
    return value;
  }

  // Also checks the length, so a pattern that ends within the four digits gives false;
  // fourHexValue relies on this having been true.
  bool fourHexAt(std::size_t at) const {
    for (std::size_t i = 0; i < 4; ++i) {
      if (at + i >= src_.size() || !isHexDigit(src_[at + i])) return false;
    }
    return true;
  }

  char32_t fourHexValue(std::size_t at) const {
    char32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value * 16 + static_cast<char32_t>(hexValue(src_[at + i]));
    return value;
  }

  // At the "u" of "\u".
  char32_t parseUnicodeEscape() {
    if (flags_.unicode && peek(1) == '{') {
      pos_ += 2;
      char32_t value = 0;
      std::size_t digits = 0;
      while (!atEnd() && isHexDigit(peek())) {
        value = value * 16 + static_cast<char32_t>(hexValue(peek()));
        // Checked after each digit, so value cannot overflow however many digits follow.
        if (value > kMaxCodePoint) fail("Invalid Unicode escape");
        ++pos_;
        ++digits;
      }
      if (digits == 0 || peek() != '}') fail("Invalid Unicode escape");
      ++pos_;
      return value;
    }
    if (fourHexAt(pos_ + 1)) {
      const char32_t value = fourHexValue(pos_ + 1);
      // Passes the "u" and its four digits.
      pos_ += 5;
      // With the u flag, an escaped surrogate pair is one code point.
      if (flags_.unicode && isHighSurrogate(value) && peek() == '\\' && peek(1) == 'u' &&
          fourHexAt(pos_ + 2)) {
        const char32_t low = fourHexValue(pos_ + 2);
        if (isLowSurrogate(low)) {
          pos_ += 6;
          return 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
        }
      }
      return value;
    }
    if (flags_.unicode) fail("Invalid Unicode escape");
    ++pos_;
    return 'u';
  }

  // After "\p" or "\P"; gives the members of a PCRE2 class.
  std::u16string parseProperty(bool negated) {
    if (peek() != '{') fail("Invalid property name");
    ++pos_;
    std::string name;
    std::string value;
    bool hasValue = false;
    for (;;) {
      if (atEnd()) fail("Invalid property name");
      const char32_t c = src_[pos_++];
      if (c == '}') break;
      // Only the first '=' separates name from value; a second one fails the character check
      // below.
      if (c == '=' && !hasValue) {
        hasValue = true;
        continue;
      }
      // The text is later placed inside braces for PCRE2 and ICU, so a brace, bracket or space
      // must not get through.
      if (!(isAsciiLetter(c) || isDigit(c) || c == '_')) fail("Invalid property name");
      (hasValue ? value : name).push_back(static_cast<char>(c));
    }
    if (name.empty() || (hasValue && value.empty())) fail("Invalid property name");
    std::string pcre;
    std::string icu;
    if (hasValue) {
      // Each branch prepares two spellings of the same property, one for a PCRE2 pattern and one
      // for an ICU set.
      if (name == "General_Category" || name == "gc") {
        const char* shortName = generalCategoryShortName(value);
        if (shortName == nullptr) fail("Invalid property name");
        pcre = shortName;
        icu = std::string("gc=") + shortName;
      } else if (name == "Script" || name == "sc") {
        // Script names are not checked against a table here: the value goes on as written, and
        // with the i flag ICU is asked for it first.
        pcre = "sc:" + value;
        icu = "sc=" + value;
      } else if (name == "Script_Extensions" || name == "scx") {
        pcre = "scx:" + value;
        icu = "scx=" + value;
      } else {
        fail("Invalid property name");
      }
    } else if (const char* shortName = generalCategoryShortName(name)) {
      pcre = shortName;
      icu = std::string("gc=") + shortName;
    } else if (const char* longName = binaryPropertyLongName(name)) {
      pcre = longName;
      icu = longName;
      // Expressed through its opposite, the category Cn, by turning the negation round:
      // \p{Assigned} becomes \P{Cn} and \P{Assigned} becomes \p{Cn}.
      if (pcre == "Assigned") {
        pcre = "Cn";
        icu = "gc=Cn";
        negated = !negated;
      }
    } else {
      fail("Invalid property name");
    }
    std::u16string members;
    // PCRE2 ignores the i flag for \p; JavaScript does not (/\p{Lu}/iu matches "a"). Written
    // out as ranges, the property is matched caselessly like any other class.
    if (flags_.ignoreCase) {
      // If ICU cannot give the set, the plain \p or \P form below is used instead.
      if (auto ranges = propertyRanges(icu)) {
        // The upper limit is the last code point because both callers get here only with the u
        // flag.
        appendRanges(members, negated ? complement(*ranges, kMaxCodePoint) : *ranges);
        return members;
      }
    }
    appendAscii(members, negated ? "\\P{" : "\\p{");
    appendAscii(members, pcre);
    members.push_back(u'}');
    return members;
  }

  static std::optional<std::vector<Range>> propertyRanges(const std::string& icuName) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeSet set(icu::UnicodeString::fromUTF8("[\\p{" + icuName + "}]"), status);
    // A failure gives no value, which differs from an empty list: that is a known property without
    // members.
    if (U_FAILURE(status)) return std::nullopt;
    std::vector<Range> ranges;
    // ICU lists its ranges in ascending order without overlap and with both ends included, just as
    // complement() and Range expect.
    for (int32_t i = 0; i < set.getRangeCount(); ++i) {
      ranges.push_back(
          {static_cast<char32_t>(set.getRangeStart(i)), static_cast<char32_t>(set.getRangeEnd(i))});
    }
    return ranges;
  }

  // Collects the members first and writes them at the end, since emitClassItems must see them all
  // to choose a form.
  void parseClass() {
    ++pos_;  // '['
    bool negated = false;
    if (peek() == '^') {
      negated = true;
      ++pos_;
    }
    std::vector<ClassItem> items;
    for (;;) {
      if (atEnd()) fail("Unterminated character class");
      // Closes the class even as its first character: "[]" matches nothing and "[^]" matches any
      // character.
      if (peek() == ']') {
        ++pos_;
        break;
      }
      ClassItem first = parseClassAtom();
      // A dash makes a range only when another member follows it. In "[a-]" it is a literal, and
      // the kEnd test keeps parseClassAtom from reading past the end.
      if (peek() == '-' && peek(1) != ']' && peek(1) != kEnd) {
        ++pos_;
        ClassItem second = parseClassAtom();
        // Only single characters can bound a range. Without the u flag "[\d-x]" means a digit, a
        // dash or an x.
        if (first.kind != ClassItem::Kind::range || second.kind != ClassItem::Kind::range) {
          if (flags_.unicode) fail("Invalid character class");
          // Without the u flag a class escape next to "-" leaves the dash as itself.
          items.push_back(std::move(first));
          items.push_back(ClassItem{ClassItem::Kind::range, {'-', '-'}, 0, {}});
          items.push_back(std::move(second));
          continue;
        }
        // parseClassAtom gives single characters with lo equal to hi, so comparing the lo ends is
        // enough: "[z-a]" fails, "[a-a]" is allowed.
        if (first.range.lo > second.range.lo) fail("Range out of order in character class");
        items.push_back(ClassItem{ClassItem::Kind::range, {first.range.lo, second.range.lo}, 0, {}});
        continue;
      }
      items.push_back(std::move(first));
    }
    emitClassItems(items, negated);
  }

  ClassItem parseClassAtom() {
    if (peek() != '\\') return single(takeCharacter());
    ++pos_;
    if (atEnd()) fail("\\ at end of pattern");
    const char32_t c = peek();
    switch (c) {
      // Inside a class \b is the backspace character, not a word boundary.
      case 'b':
        ++pos_;
        return single(0x08);
      case 'd':
      case 'D':
      case 's':
      case 'S':
      case 'w':
      case 'W':
        ++pos_;
        return ClassItem{ClassItem::Kind::builtin, {0, 0}, static_cast<char>(c), {}};
      case 'p':
      case 'P':
        if (flags_.unicode) {
          ++pos_;
          return ClassItem{ClassItem::Kind::property, {0, 0}, 0, parseProperty(c == 'P')};
        }
        ++pos_;
        return single(c);
      case 'k':
        if (flags_.unicode) fail("Invalid class escape");
        ++pos_;
        return single('k');
      default:
        break;
    }
    // A class has no backreferences, so [\1] is character 1 however many groups the pattern has.
    if (c >= '1' && c <= '9') {
      if (flags_.unicode) fail("Invalid class escape");
      if (c >= '8') {
        ++pos_;
        return single(c);
      }
      return single(takeLegacyOctal());
    }
    return single(parseCharacterEscape(/*inClass=*/true));
  }

  static ClassItem single(char32_t c) { return ClassItem{ClassItem::Kind::range, {c, c}, 0, {}}; }

  std::vector<Range> builtinRanges(char kind) const {
    // Capital letters give the complement up to maximum(), so \D reaches 0xFFFF without the u flag
    // and 0x10FFFF with it. \W is the default case.
    switch (kind) {
      case 'd':
        return toVector(kDigits);
      case 'D':
        return complement(toVector(kDigits), maximum());
      case 's':
        return toVector(kWhitespace);
      case 'S':
        return complement(toVector(kWhitespace), maximum());
      case 'w':
        return wordRanges();
      default:
        return complement(wordRanges(), maximum());
    }
  }

  std::vector<Range> wordRanges() const {
    return flags_.unicode && flags_.ignoreCase ? toVector(kWordCharactersFolded) : toVector(kWordCharacters);
  }

  // Without the u flag, case-insensitive matching must not widen \w and \W: JavaScript
  // compares upper-cased characters there and never lets a non-ASCII character (long s,
  // Kelvin sign) stand for an ASCII one, while PCRE2's caseless sets would.
  bool wordNeedsCaseGuard() const { return flags_.ignoreCase && !flags_.unicode; }

  void emitBuiltinAtom(char kind) {
    const bool guard = (kind == 'w' || kind == 'W') && wordNeedsCaseGuard();
    // Turns caseless matching off for this set alone. Nothing is lost, since the set already holds
    // both cases of each ASCII letter.
    if (guard) appendAscii(out_, "(?-i:");
    emitClass(builtinRanges(kind));
    if (guard) out_.push_back(u')');
  }

  void appendRanges(std::u16string& out, const std::vector<Range>& ranges) const {
    for (const Range range : ranges) {
      appendCharacter(out, range.lo);
      if (range.hi != range.lo) {
        // The only place a bare dash is written; a literal dash goes out as a hex escape and
        // cannot be mistaken for this one.
        out.push_back(u'-');
        appendCharacter(out, range.hi);
      }
    }
  }

  void emitClass(const std::vector<Range>& ranges, bool negated = false) {
    std::u16string body;
    appendRanges(body, ranges);
    // Brackets cannot be left empty in PCRE2, so an empty set becomes an assertion that always
    // fails and its negation becomes any character.
    if (body.empty()) {
      appendAscii(out_, negated ? "(?s:.)" : "(?!)");
      return;
    }
    appendAscii(out_, negated ? "[^" : "[");
    out_ += body;
    out_.push_back(u']');
  }

  // Writes one bracketed class when it can. Only \w or \W under the i flag without u forces an
  // alternation, since a class cannot switch case matching for part of its members.
  void emitClassItems(const std::vector<ClassItem>& items, bool negated) {
    std::vector<Range> ranges;
    std::u16string extra;  // properties, and class escapes written out
    std::vector<std::u16string> guarded;
    for (const auto& item : items) {
      switch (item.kind) {
        case ClassItem::Kind::range:
          ranges.push_back(item.range);
          break;
        case ClassItem::Kind::property:
          extra += item.property;
          break;
        case ClassItem::Kind::builtin:
          if ((item.builtin == 'w' || item.builtin == 'W') && wordNeedsCaseGuard()) {
            std::u16string atom;
            // Borrows out_: with it swapped for an empty string, emitBuiltinAtom writes into that,
            // and the second swap restores the output and leaves the new piece in atom.
            std::swap(atom, out_);
            emitBuiltinAtom(item.builtin);
            std::swap(atom, out_);
            guarded.push_back(std::move(atom));
          } else {
            // Builtins are written as their own ranges, so overlaps such as those in "[\w\d]" need
            // no merging.
            appendRanges(extra, builtinRanges(item.builtin));
          }
          break;
      }
    }
    std::u16string body;
    appendRanges(body, ranges);
    body += extra;
    if (guarded.empty()) {
      if (body.empty()) {
        appendAscii(out_, negated ? "(?s:.)" : "(?!)");
        return;
      }
      appendAscii(out_, negated ? "[^" : "[");
      out_ += body;
      out_.push_back(u']');
      return;
    }
    // Some members must be matched case-sensitively: an alternation of the parts.
    std::u16string alternatives;
    for (const auto& atom : guarded) {
      if (!alternatives.empty()) alternatives.push_back(u'|');
      alternatives += atom;
    }
    if (!body.empty()) {
      // guarded is not empty here, so there is already an alternative before the bar.
      alternatives += u"|[";
      alternatives += body;
      alternatives.push_back(u']');
    }
    if (negated) {
      // Matches one character at which none of the alternatives match. With the i flag, "[^\w-]"
      // becomes a lookahead against the guarded word set or the dash, followed by any character.
      appendAscii(out_, "(?:(?!");
      out_ += alternatives;
      appendAscii(out_, ")(?s:.))");
    } else {
      appendAscii(out_, "(?:");
      out_ += alternatives;
      out_.push_back(u')');
    }
  }

  void emitLiteral(char32_t c) { appendCharacter(out_, c); }

  void emitBackreference(std::size_t number) {
    // The braces keep a following digit apart: "(a)\1\x30" becomes "(a)\g{1}0", where a bare \10
    // would name another number.
    appendAscii(out_, "\\g{");
    appendAscii(out_, std::to_string(number));
    out_.push_back(u'}');
  }

  void emitLineTerminatorClass() { emitClass(toVector(kLineTerminators)); }

  void emitLineStart() {
    if (!flags_.multiline) {
      out_.push_back(u'^');
      return;
    }
    // Multiline is spelled out with JavaScript's four line terminators, because PCRE2's own
    // multiline option follows its newline setting. The lookbehind consumes nothing.
    appendAscii(out_, "(?:^|(?<=");
    emitLineTerminatorClass();
    appendAscii(out_, "))");
  }

  void emitLineEnd() {
    if (!flags_.multiline) {
      // PCRE2's '$' would also match before a final newline; in JavaScript "a$" without the m flag
      // does not match "a" followed by a line feed.
      appendAscii(out_, "\\z");
      return;
    }
    // A lookahead, so the line terminator stays available to the rest of the pattern.
    appendAscii(out_, "(?=");
    emitLineTerminatorClass();
    appendAscii(out_, "|\\z)");
  }

  // Builds the boundary from the same set as \w, so the two agree under every flag: \b is a word
  // character on exactly one side, \B on both sides or on neither.
  void emitWordBoundary(bool negated) {
    std::u16string word;
    // Swaps out_ away so that emitClass writes the word set into an empty string, which is then
    // used four times.
    std::swap(word, out_);
    emitClass(wordRanges());
    std::swap(word, out_);
    const bool guard = wordNeedsCaseGuard();
    if (guard) appendAscii(out_, "(?-i:");
    auto add = [&](const char* behind, const char* ahead) {
      appendAscii(out_, behind);
      out_ += word;
      out_.push_back(u')');
      appendAscii(out_, ahead);
      out_ += word;
      out_.push_back(u')');
    };
    out_ += u"(?:";
    if (negated) {
      add("(?<=", "(?=");
      out_.push_back(u'|');
      // At the start or end of the text there is no character on that side, so the negative
      // lookaround succeeds and the edge counts as a non-word character.
      add("(?<!", "(?!");
    } else {
      add("(?<=", "(?!");
      out_.push_back(u'|');
      add("(?<!", "(?=");
    }
    out_.push_back(u')');
    if (guard) out_.push_back(u')');
  }

  std::u16string src_;
  JsFlags flags_;
  // Index in src_ of the next unread UTF-16 unit.
  std::size_t pos_ = 0;
  // The number of groups in the whole pattern, fixed by prescan(); captureCount_ counts only the
  // groups opened so far.
  std::size_t totalCaptures_ = 0;
  bool hasNamedGroups_ = false;
  // The regex engine refuses deeper nesting than this anyway.
  static constexpr int kMaxGroupDepth = 250;
  int groupDepth_ = 0;
  // Holds the names of all groups for \k, while names_ fills up during the parse, serves the
  // duplicate check and goes into the result.
  std::vector<std::pair<std::string, std::size_t>> prescanNames_;
  std::size_t captureCount_ = 0;
  std::vector<std::pair<std::string, std::size_t>> names_;
  std::u16string out_;
};

}  // namespace

// Order does not matter, but each letter may appear once: "gi" is accepted, "gg" and "x" throw.
JsFlags parseFlags(std::string_view flags) {
  JsFlags result;
  for (const char c : flags) {
    bool* flag = nullptr;
    switch (c) {
      case 'd':
        flag = &result.hasIndices;
        break;
      case 'g':
        flag = &result.global;
        break;
      case 'i':
        flag = &result.ignoreCase;
        break;
      case 'm':
        flag = &result.multiline;
        break;
      case 's':
        flag = &result.dotAll;
        break;
      case 'u':
        flag = &result.unicode;
        break;
      case 'y':
        flag = &result.sticky;
        break;
      default:
        break;
    }
    // The null test must come first: an unknown letter leaves flag null, and only a known one can
    // be checked for having been set before.
    if (flag == nullptr || *flag) throw PatternSyntaxError("Invalid flags");
    *flag = true;
  }
  return result;
}

// Each call uses a fresh Translator, so nothing carries over between patterns. Syntax errors leave
// as PatternSyntaxError.
TranslatedPattern translatePattern(std::string_view pattern, const JsFlags& flags) {
  return Translator(toUtf16(pattern), flags).run();
}

}  // namespace base::regex_detail
