/*
 * Checks the line and token reader, then the conversion of single tokens to values. The reader is
 * driven in a fixed order: readNewLineDepth starts a line, and readNextToken is called until
 * lineDone, before the next line may start. readLines runs that loop and writes the result as
 * text, which the cases compare. An observer collects notices about indentation along the way.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "language/parser/tovik_parse_observer.h"
#include "language/syntax/tovik_content_iterator.h"
#include "language/syntax/tovik_value_token.h"

namespace tovik::language {
namespace {

// Keeps the notices as text in the order they arrive, so one comparison checks kind, offset and
// count of spaces.
struct IndentObserver : TovikParseObserver {
  std::vector<std::string> notices;
  void onOddIndent(std::int64_t offset, int spaces) override {
    notices.push_back("odd " + std::to_string(offset) + " " + std::to_string(spaces));
  }
  void onTabIndent(std::int64_t offset) override { notices.push_back("tab " + std::to_string(offset)); }
};

// Every line as "depth:token|token(terminator)|…".
std::vector<std::string> readLines(std::string_view text, TovikParseObserver* observer = nullptr) {
  std::vector<std::string> lines;
  auto reader = TovikContentIterator::fromString(text, nullptr, observer);
  while (!reader.endOfInput()) {
    int depth = reader.readNewLineDepth();
    std::string line = std::to_string(depth) + ":";
    bool first = true;
    do {
      auto token = reader.readNextToken();
      if (!first) line += "|";
      first = false;
      line += token ? std::string(*token) : "~";
      // The terminator belongs to the token just read, so it must be asked for before the next
      // read. A missing token is written as ~, which keeps a bare separator visible, as in ~({).
      if (reader.terminator() != TovikContentIterator::kNoTerminator) {
        line += "(" + std::string(1, static_cast<char>(reader.terminator())) + ")";
      }
    } while (!reader.lineDone());
    // Separators before the line end close empty tokens; they carry nothing.
    while (line.size() > 2 && line.compare(line.size() - 2, 2, "|~") == 0) line.resize(line.size() - 2);
    // A blank or comment line still yields one missing token, since the loop reads before it tests
    // lineDone; such lines are dropped here.
    if (line != std::to_string(depth) + ":~") lines.push_back(line);
  }
  return lines;
}

struct ReaderCase {
  const char* text;
  std::vector<std::string> lines;
};

TEST(SyntaxReader, LinesDepthsAndTokens) {
  const std::vector<ReaderCase> cases = {
      {"", {}},
      {"// only a comment\n\n   \n", {}},
      {"Text a", {"0:Text|a"}},
      {"   Text a", {"1:Text|a"}},
      {"2Text", {"2:Text"}},
      {"12 Text", {"0:Text"}},
      {"Text a^  Text b", {"0:Text|a", "1:Text|b"}},
      {"title:\"a, b: c\"", {"0:title(:)|\"a, b: c\""}},
      {"url: http://x.y", {"0:url(:)|~|http(:)"}},
      {"a: \"x\"yz, b", {"0:a(:)|~|\"x\"yz|~|b"}},
      {"T {a+1}", {"0:T|~({)|a(+)|1"}},
      {"T { f(x, y) }", {"0:T|~({)|~|f(()|x(,)|~|y())"}},
      {"T []", {"0:T|[|~(])"}},
      {"T a[0]", {"0:T|a[0]"}},
      {"T [a, [b]]", {"0:T|[|a|~|[|b(])|~(])"}},
      {"T $\"Hello ${name}!\"", {"0:T|$|Hello ({)|name(})|!"}},
      {"T (a, b){a}", {"0:T|~|a|~|b|~({)|a"}},
      {"T {a\n+ b}\nU", {"0:T|~({)|a|~(+)|~|b", "0:U"}},
      {"T \"multi\nline\" x", {"0:T|\"multi\nline\"|x"}},
      {"T {[k: $\"v${x}\"]}", {"0:T|~({)|~([)|k(:)|~|~(\")|v({)|x(})|~(\")|~(])"}},
      {"T a // note\nU", {"0:T|a", "0:U"}},
      {"T \"open", {"0:T|\"open"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readLines(c.text), c.lines) << c.text;
  }
}

TEST(SyntaxReader, IndentNotices) {
  IndentObserver observer;
  EXPECT_EQ(readLines("   Text a", &observer), std::vector<std::string>{"1:Text|a"});
  // The offset is that of the first character after the indentation, here the T at 3.
  EXPECT_EQ(observer.notices, std::vector<std::string>{"odd 3 3"});

  observer.notices.clear();
  // A tab is not indentation: the depth stays 0 and the tab remains in the token.
  EXPECT_EQ(readLines("A\n\tText", &observer), (std::vector<std::string>{"0:A", "0:\tText"}));
  EXPECT_EQ(observer.notices, std::vector<std::string>{"tab 2"});

  // Offsets count code points, not bytes.
  observer.notices.clear();
  // Counted in code points ü is at 3; in bytes it would be at 4, as é takes two.
  readLines("é\n ü", &observer);
  EXPECT_EQ(observer.notices, std::vector<std::string>{"odd 3 1"});
}

TEST(SyntaxReader, ReadLineBeforeLineIsDone) {
  auto reader = TovikContentIterator::fromString("Text a b");
  reader.readNewLineDepth();
  reader.readNextToken();
  // Two tokens are still unread, so starting a new line throws instead of skipping them.
  try {
    reader.readNewLineDepth();
    FAIL();
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "ReadLine not completed");
  }
}

// The first } after the template closes the inner brace, so y is still read as part of the
// expression.
TEST(SyntaxReader, NestedTemplateKeepsBraceDepth) {
  // The brace opened before the inner template still closes inside the expression.
  EXPECT_EQ(readLines("T {{$\"${x}\"} y}"),
            std::vector<std::string>{"0:T|~({)|~({)|~(\")|~({)|x(})|~(\")|~(})|~|y"});
}

struct KeysCase {
  const char* line;
  std::size_t limit;
  std::size_t keys;
};

TEST(SyntaxReader, KeysAheadOfTheFirstToken) {
  // Keys inside quotes, braces and brackets are not counted, so {m[k: 1]} adds none. The count
  // stops at the limit and at a line break, even one inside braces: in the case with x and y, b is
  // missed although it belongs to the same line. The result can therefore be lower than the number
  // of keys.
  const std::vector<KeysCase> cases = {
      {"T a: 1 b: 2", 16, 2},
      {"T a: 1 b: 2 c: 3", 2, 2},
      {"T a: 1 b: 2", 0, 0},
      {"T a: \"x: y\" b: 'p: q'", 16, 2},
      {"T a: {p ? q : r} b: {m[k: 1]}", 16, 2},
      {"T a: [k: 1, n: [m: 2]] b: 3", 16, 2},
      {"T a: $\"t: ${x}\" b: 2", 16, 2},
      {"T a: {x\n: y} b: 1\nU c: 2", 16, 1},
      {"T a: \"x\ny: z\" b: 1", 16, 1},
      // A template's backslash is a character: the quote after it ends the template.
      {"T a: $\"\\\" b: 1\nU c: 2 d: 3", 16, 2},
      {"T a: 1 // b: 2\nU c: 3", 16, 1},
      {"T a: 1 ^ b: 2", 16, 1},
      {"T a: 1\n  b: 2", 16, 1},
      {"T a: \"open: end", 16, 1},
      {"T a: \"\\\": x\" b: 1", 16, 2},
  };
  for (const auto& c : cases) {
    auto reader = TovikContentIterator::fromString(c.line);
    reader.readNewLineDepth();
    reader.readNextToken();
    EXPECT_EQ(reader.keysAhead(c.limit), c.keys) << c.line;
  }
  // Far along a long line the count stops: a crafted line costs a bounded look ahead.
  const std::string longLine = "T a: " + std::string(600, 'x') + " b: 1";  // the reader reads it in place
  auto reader = TovikContentIterator::fromString(longLine);
  reader.readNewLineDepth();
  reader.readNextToken();
  // The key b lies over 600 characters ahead, so a alone is counted although the limit leaves
  // room.
  EXPECT_EQ(reader.keysAhead(16), 1u);
}

struct ValueCase {
  const char* token;
  TovikValue expected;
};

TEST(SyntaxValues, WordTokens) {
  // Whole numbers with ms or s become durations in milliseconds, so 2s is 2000. An exponent needs
  // a decimal point: 1.5e2 is 150, but 1e3 stays text. So does a whole number too large for 64
  // bits.
  const std::vector<ValueCase> cases = {
      {"300ms", TovikDuration{300}},
      {"2s", TovikDuration{2000}},
      {"-1", -1},
      {"0.5", 0.5},
      {".5", 0.5},
      {"0x1F", 31},
      {"-0x1F", -31},
      {"1e3", "1e3"},
      {"12px", "12px"},
      {"null", nullptr},
      {"true", true},
      {"false", false},
      {"1.2.3", "1.2.3"},
      {"99999999999999999999", "99999999999999999999"},
      {"abc", "abc"},
      {"+5", 5},
      {"1.5e2", 150.0},
      {"1.", 1.0},
      {"-.25", -0.25},
      {"0.1", 0.1},
      // Beyond a real's range: the nearest of infinity and zero, as strtod gives.
      {"1.5e400", std::numeric_limits<double>::infinity()},
      {"-1.5e400", -std::numeric_limits<double>::infinity()},
      {"2.5e-400", 0.0},
  };
  for (const auto& c : cases) {
    TovikValue value = convertTovikWordToken(c.token);
    EXPECT_TRUE(value.identical(c.expected)) << c.token << " gave " << tovikTextForm(value);
  }
  // These end in s as durations do, but no whole number stands before the unit. They throw, unlike
  // 12px, which stays text.
  for (const char* bad : {"1.5s", "3fps", "2.5ms"}) {
    EXPECT_THROW(convertTovikWordToken(bad), TovikNumberFormatError) << bad;
  }
}

TEST(SyntaxValues, Unescape) {
  // Quotes, n and the backslash itself are unescaped. Other sequences, such as the one with t,
  // keep their backslash, and so does a backslash at the very end.
  EXPECT_EQ(tovikUnescapeValue(R"(a\"b)"), "a\"b");
  EXPECT_EQ(tovikUnescapeValue(R"(a\tb)"), "a\\tb");
  EXPECT_EQ(tovikUnescapeValue(R"(a\nb)"), "a\nb");
  EXPECT_EQ(tovikUnescapeValue(R"(a\\)"), "a\\");
  EXPECT_EQ(tovikUnescapeValue("end\\"), "end\\");
  EXPECT_EQ(tovikUnescapeValue(R"(\'q\')"), "'q'");
}

}  // namespace
}  // namespace tovik::language
