// Re-indenting, decompressing and the tree dump: the edge cases of each, and the round trip
// over every document of the repository and seeded random re-indentations of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/compression/tovik_compressor.h"
#include "analysis/format/format_provider.h"
#include "analysis/format/format_round_trip.h"
#include "analysis/format/tree_equivalence.h"
#include "language/elements/tovik_element.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::analysis {
namespace {

namespace format_compression_test {

std::string formatted(const std::string& text) { return FormatProvider().format(text); }

std::string dumpOf(const std::string& text) {
  return tree_equivalence::documentDump(*language::TovikElementParser::fromString(text));
}

std::vector<std::filesystem::path> corpusDocuments() {
  std::vector<std::filesystem::path> documents;
  const std::filesystem::path root(TOVIK_SOURCE_DIR);
  for (const char* folder : {"examples", "assets", "fuzz/corpus", "analysis", "language", "render", "project",
                             "app", "web", "editor", "quillon", "scroll"}) {
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      const auto path = entry.path();
      if (path.extension() == ".tovik" || path.string().find("fuzz/corpus/") != std::string::npos) {
        documents.push_back(path);
      }
    }
  }
  // The directory's own order differs between file systems; the sampling tests pick by index.
  std::sort(documents.begin(), documents.end());
  return documents;
}

std::string readDocument(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Each line's leading spaces replaced by a random count, as a careless edit would leave them.
std::string reindentRandomly(const std::string& text, std::mt19937& random) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    const std::size_t content = line.find_first_not_of(' ');
    if (content != std::string::npos && content > 0 && random() % 2 == 0) {
      line = std::string(random() % 12, ' ') + line.substr(content);
    }
    out += line;
    if (end < text.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

// A few characters inserted, deleted or replaced at random, the way a fuzzer starts.
std::string mutateRandomly(std::string text, std::mt19937& random) {
  static const std::string alphabet = " \n\t\"'{}$@#:^/\\,[]()0123456789abcXYZ.-+\r";
  const int count = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < count && !text.empty(); ++i) {
    const std::size_t at = random() % text.size();
    const char c = alphabet[random() % alphabet.size()];
    switch (random() % 3) {
      case 0: text.insert(at, 1, c); break;
      case 1: text.erase(at, 1); break;
      default: text[at] = c; break;
    }
  }
  return text;
}

}  // namespace format_compression_test

using format_compression_test::dumpOf;
using format_compression_test::formatted;

TEST(FormatProviderTest, ReindentsElementAndParameterLines) {
  struct Case {
    const char* name;
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"already formatted", "Column\n  Text \"a\"\n  Row\n    Text \"b\"", "Column\n  Text \"a\"\n  Row\n    Text \"b\""},
      {"child of a top-level element", "Column\n       Text \"a\"", "Column\n  Text \"a\""},
      {"deeper parameter line", "Column\n      Text \"a\"\n             color: red",
       "Column\n  Text \"a\"\n    color: red"},
      {"comment before the first element", "     // note\nColumn", "    // note\nColumn"},
      {"shallow comment keeps half its indentation", "Column\n  Row\n    Text \"a\"\n  // x\n", "Column\n  Row\n    Text \"a\"\n  // x\n"},
      {"blank lines are emptied, trailing spaces kept", "Column  \n   \n  Text \"a\"", "Column  \n\n  Text \"a\""},
      {"carriage returns", "Column\r\n  \r\n    Text \"a\"\r\n", "Column\r\n\n  Text \"a\"\r\n"},
      {"final line break stays", "Column\n", "Column\n"},
      // Offsets count code points: a line of four-byte characters must not shift the lines below.
      {"wide characters above later elements",
       "Column\n    Text \"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80 \xD0\x9F\xD1\x80\xD0\xB8\"\n    Row\n        Text \"b\"\n     Text \"c\"",
       "Column\n  Text \"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80 \xD0\x9F\xD1\x80\xD0\xB8\"\n  Row\n    Text \"b\"\n  Text \"c\""},
  };
  for (const Case& c : cases) EXPECT_EQ(formatted(c.input), c.expected) << c.name;
}

TEST(FormatProviderTest, ShallowLineNeverGoesDeeperThanTheElementAbove) {
  // The halving alone would put the comment at 4 spaces, below an element written at 2.
  const std::string input = "Column\n          Text \"a\"\n        // note\n";
  EXPECT_EQ(formatted(input), "Column\n  Text \"a\"\n  // note\n");
  EXPECT_EQ(formatted(formatted(input)), formatted(input));
}

TEST(FormatProviderTest, LinesInsideAMultiLineTextStayByteForByte) {
  const std::string input = "Column\n    Text \"first\n        second\n  third\"\n    Text $\"a\n   ${b}\"";
  EXPECT_EQ(formatted(input), "Column\n  Text \"first\n        second\n  third\"\n  Text $\"a\n   ${b}\"");
}

TEST(FormatProviderTest, KeepsWhatTheReaderTakesIntoTheFirstToken) {
  // A no-break space is part of the element's name, so it must not be removed.
  const std::string input = "Column\n  \xC2\xA0Text \"a\"";
  EXPECT_EQ(dumpOf(formatted(input)), dumpOf(input));
  EXPECT_NE(formatted(input).find("\xC2\xA0Text"), std::string::npos);
}

// The reader's indentation runs over single slashes and starts over after a `^` or a carriage
// return; the written depth takes the place of all of it. Keeping the spaces after a `^` kept
// that line where it was while the lines above it moved, and a name became a value.
TEST(FormatProviderTest, ReplacesAllTheReaderTakesAsIndentation) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"  L{K}\n    x\n^  +66666666666666666666s\n", "L{K}\n  x\n+66666666666666666666s\n"},
      {"  L{K}\n    x\n^  y 1\n", "L{K}\n  x\ny 1\n"},
      {"Column\n^    Text \"a\"", "Column\n  Text \"a\""},
      {"Column\n  Row\n/   Text \"a\"", "Column\n  Row\n  Text \"a\""},
      {"Column\n  ^// note\n  Text", "Column\n  ^// note\n  Text"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatted(c.input), c.expected) << c.input;
    EXPECT_EQ(dumpOf(formatted(c.input)), dumpOf(c.input)) << c.input;
    const FormatRoundTrip check = checkFormatRoundTrip(c.input);
    EXPECT_TRUE(check.formatted) << c.input;
    EXPECT_FALSE(check.failure) << c.input << ": " << check.failure.value_or("");
  }
}

// A `^` inside a line starts a reader's line whose depth its own spaces set: it stays where it
// was while the line moves, and here reads a name as a value that does not convert. The
// formatter refuses the text instead of failing with the reader's error.
TEST(FormatProviderTest, RefusesATextItCannotReadBack) {
  const char* input = "  L{K}\n    x:^  +66666666666666666666s\n";
  EXPECT_THROW((void)formatted(input), FormatError);
  const FormatRoundTrip check = checkFormatRoundTrip(input);
  EXPECT_TRUE(check.parsed);
  EXPECT_FALSE(check.failure) << check.failure.value_or("");
}

// Macros that copy themselves three times a level stop at the expansion cap: the formatter gives
// up on the first reading instead of reading the text back, to the cap again, on every pass.
TEST(FormatProviderTest, RefusesMacrosThatExpandPastTheCap) {
  for (const char* input : {"@M\n   Row\n     $M\n     $M\n     $M\n $M\n", "@M\n  Row\n    $M\n    $M\n    $M\n$M\n"}) {
    EXPECT_THROW((void)formatted(input), FormatError) << input;
    const FormatRoundTrip check = checkFormatRoundTrip(input);
    EXPECT_TRUE(check.parsed) << input;
    EXPECT_FALSE(check.formatted) << input;
    EXPECT_FALSE(check.failure) << input << ": " << check.failure.value_or("");
    // The fuzz target keeps no such input; it learns the fan-out from here.
    EXPECT_GT(check.macroCopies, 100000u) << input;
  }
}

TEST(FormatProviderTest, ClampsVeryDeepElementsTo999Levels) {
  std::string input;
  for (int depth = 0; depth < 1000; ++depth) input += std::string(2 * depth, ' ') + "Column\n";
  std::string lastLine = formatted(input);
  lastLine.pop_back();
  lastLine = lastLine.substr(lastLine.rfind('\n') + 1);
  EXPECT_EQ(lastLine, std::string(2 * 999, ' ') + "Column");
}

TEST(FormatProviderTest, ParserFailuresReachTheCaller) {
  EXPECT_THROW((void)formatted("Text size: 1xs"), std::exception);
}

TEST(TovikCompressorTest, WritesOneElementPerLine) {
  const TovikCompressor compressor;
  EXPECT_EQ(compressor.decompress(""), "");
  EXPECT_EQ(compressor.decompress("Text"), "Text");
  EXPECT_EQ(compressor.decompress("Text label: \"a b\" note: \"a:b\" plain: word"),
            "Text label:\"a b\" note:\"a:b\" plain:word");
  EXPECT_EQ(compressor.decompress("Column\n  Text \"hi\"\n  Row gap: 2"), "Column\n  Text hi\n  Row gap:2");
}

TEST(TovikCompressorTest, EscapesQuotesAndQuotesWhatTheReaderWouldSplit) {
  const TovikCompressor compressor;
  const std::string input = R"(Text "say \"hi\" \\ now" tag: "a,b" flag: "true" count: "12" ref: "$x")";
  const std::string plain = compressor.decompress(input);
  EXPECT_EQ(plain, R"(Text tag:"a,b" flag:"true" count:"12" ref:"$x" "say \"hi\" \\ now")");
  EXPECT_EQ(dumpOf(plain), dumpOf(input));
}

// A plain form the reader cannot read back at all is refused like one it reads differently.
TEST(TovikCompressorTest, RefusesAPlainFormThatDoesNotRead) {
  EXPECT_THROW((void)TovikCompressor().decompress("@{}\" 0ts"), DecompressError);
  EXPECT_FALSE(checkFormatRoundTrip("@{}\" 0ts").failure);
}

TEST(TovikCompressorTest, ExpandsThePackedForm) {
  const std::string packed = "#packed t: Text, s: size\nt \"hi\" s: 2^1Row^2t x";
  const std::string plain = TovikCompressor().decompress(packed);
  EXPECT_EQ(plain.find("#packed"), std::string::npos);
  EXPECT_EQ(dumpOf(plain), dumpOf(packed));
}

TEST(TovikCompressorTest, KeepsReferencesExpressionsAndObjectParameters) {
  const std::string input =
      "Column @count: 0\n"
      "  Text $count color: {theme.primary} label: $\"n ${count}\"\n"
      "  Container\n"
      "    #decoration color: red radius: 4\n"
      "  Button onTap: (e){count.set(1)}\n"
      "  List items: [1, \"a b\", [x: 2]]";
  const std::string plain = TovikCompressor().decompress(input);
  EXPECT_NE(plain.find("@count:0"), std::string::npos) << plain;
  EXPECT_NE(plain.find("$count"), std::string::npos) << plain;
  EXPECT_NE(plain.find("#decoration"), std::string::npos) << plain;
  EXPECT_EQ(dumpOf(plain), dumpOf(input)) << plain;
}

TEST(TreeEquivalenceTest, ParameterOrderDoesNotMatterButPositionalOrderAndChildrenDo) {
  EXPECT_EQ(dumpOf("Text a: 1 b: 2"), dumpOf("Text b: 2 a: 1"));
  EXPECT_NE(dumpOf("Text \"x\" \"y\""), dumpOf("Text \"y\" \"x\""));
  EXPECT_NE(dumpOf("Column\n  Text \"a\"\n  Row"), dumpOf("Column\n  Row\n  Text \"a\""));
  EXPECT_EQ(dumpOf("Container\n  #decoration radius: 2 color: red"), "0 Container decoration=#decoration(color=red radius=2)\n");
}

// Two usages in a macro's body double it at each pass: 28 bytes expand to the element limit
// nearly two thousand levels deep. Its dump and its plain form stay within the tree's size.
TEST(TreeEquivalenceTest, AMacroFanOutToTheElementLimitDumpsByItsElementsNotTheirDepth) {
  const std::string fanOut = "@M\n  A\n    $M\n    $M\n    $M\nX\n  $M\n";
  const auto root = language::TovikElementParser::fromString(fanOut);
  std::size_t elements = 0;
  const std::function<void(const language::TovikElement&)> count = [&](const language::TovikElement& element) {
    ++elements;
    element.visitChildElements([&](const language::TovikElementPtr& child) { count(*child); });
  };
  root->visitChildElements([&](const language::TovikElementPtr& child) { count(*child); });
  ASSERT_GT(elements, 400000u);
  EXPECT_LT(tree_equivalence::documentDump(*root).size(), 16 * elements);
  EXPECT_THROW((void)TovikCompressor().decompress(fanOut), DecompressError);
  EXPECT_FALSE(checkFormatRoundTrip(fanOut).failure);
}

TEST(TreeEquivalenceTest, PackedAliasesOfReferencesExpandInTheDump) {
  const auto packed = language::TovikElementParser::fromString("#packed c: count\nText x: \"$c\"");
  const auto& text = packed->children.front();
  EXPECT_EQ(tree_equivalence::value(text->params.find("x") ? *text->params.find("x") : language::TovikValue(), packed.get()),
            "$count");
  EXPECT_EQ(tree_equivalence::value(language::TovikValue("$c"), nullptr), "$c");
}

namespace format_compression_test {
bool leavesAMacroUnexpanded(std::string_view text) {
  struct TooDeep : language::TovikParseObserver {
    bool seen = false;
    void onMacroTooDeep(const std::string&) override { seen = true; }
  } observer;
  const auto root = language::TovikElementParser::fromString(text, &observer);
  return observer.seen || root->expansionBudgetRefused();
}
}  // namespace format_compression_test

TEST(FormatRoundTripTest, HoldsOverTheRepositoryCorpusAndRandomReindentations) {
  const auto documents = format_compression_test::corpusDocuments();
  ASSERT_GT(documents.size(), 10u);
  std::mt19937 random(36);
  for (const auto& path : documents) {
    const std::string text = format_compression_test::readDocument(path);
    const FormatRoundTrip check = checkFormatRoundTrip(text);
    EXPECT_FALSE(check.failure) << path << ": " << check.failure.value_or("");
    if (!check.parsed) continue;
    // The fuzzers' corpora hold what they found too: such a text may be refused, never broken; so
    // may a document whose macros are left unexpanded, which has no plain form.
    const bool wellFormed = path.extension() == ".tovik" && !format_compression_test::leavesAMacroUnexpanded(text);
    EXPECT_TRUE(check.formatted || !wellFormed) << path;
    EXPECT_TRUE(check.decompressed || !wellFormed) << path;
    for (int round = 0; round < 3; ++round) {
      const std::string shaken = format_compression_test::reindentRandomly(text, random);
      const FormatRoundTrip shakenCheck = checkFormatRoundTrip(shaken);
      EXPECT_FALSE(shakenCheck.failure) << path << " round " << round << ": " << shakenCheck.failure.value_or("");
      EXPECT_TRUE((shakenCheck.formatted && shakenCheck.decompressed) || !wellFormed) << path << " round " << round;
    }
  }
}

TEST(FormatRoundTripTest, MutatedDocumentsAreFormattedFaithfullyOrRefused) {
  const auto documents = format_compression_test::corpusDocuments();
  std::mt19937 random(3601);
  int refused = 0;
  int ofDocuments = 0;
  for (int round = 0; round < 600; ++round) {
    const std::filesystem::path& path = documents[random() % documents.size()];
    const std::string text =
        format_compression_test::mutateRandomly(format_compression_test::readDocument(path), random);
    const FormatRoundTrip check = checkFormatRoundTrip(text);
    EXPECT_FALSE(check.failure) << check.failure.value_or("") << "\n" << text;
    // What the fuzzers found is odd to begin with; the bound is for documents a person wrote.
    if (path.extension() != ".tovik") continue;
    ++ofDocuments;
    if (check.parsed && (!check.formatted || !check.decompressed)) ++refused;
  }
  // Refusing is for the rare text the reader reads in a way no re-indentation can keep.
  EXPECT_LT(refused, ofDocuments / 20);
}

}  // namespace
}  // namespace tovik::analysis
