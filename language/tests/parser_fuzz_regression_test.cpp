#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "language/parser/tovik_parse_observer.h"
#include "language/tests/parser_test_support.h"

namespace tovik::language {
namespace {

void parseAndMount(TovikElement& element) {
  element.toString();
  element.setMountedToWidgetTree();
  element.visitChildElements([](const TovikElementPtr& child) { parseAndMount(*child); });
}

// Inputs the fuzzer once crashed on; each must now parse (or fail with an error) and mount.
TEST(ParserFuzzRegression, SavedInputsDoNotCrash) {
  std::filesystem::path folder = std::filesystem::path(TOVIK_TEST_DATA_DIR) / "fuzz";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
      auto root = TovikElementParser::fromString(text.str(), nullptr, nullptr, std::string("fuzz"));
      parseAndMount(*root);
    } catch (const std::exception&) {
    }
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
}

// Every element a parse makes holds the document's arena, so the arena outlives the root
// exactly when some element does: an element kept alive by a reference cycle.
TEST(ParserFuzzRegression, ElementsDieWithTheirDocument) {
  std::filesystem::path folder = std::filesystem::path(TOVIK_TEST_DATA_DIR) / "fuzz";
  std::vector<std::string> texts = {
      "#deco\n  $self $deco\n",
      "Box\n  #obj\n    a 1\n    $b {a + 1}\n  Text $obj\n",
  };
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
  }
  for (const std::string& text : texts) {
    std::weak_ptr<const void> arena;
    try {
      auto root = TovikElementParser::fromString(text, nullptr, nullptr, std::string("fuzz"));
      arena = root->arena->lifetime();
      parseAndMount(*root);
    } catch (const std::exception&) {
    }
    EXPECT_TRUE(arena.expired()) << text;
  }
}

TEST(ParserFuzzRegression, DetachedLinesKeepTheirParents) {
  // A line that begins a collection literal never enters the tree, nor do lines under an
  // object parameter that grow into a list; the lines below them must still find a parent.
  const char* texts[] = {
      "[ x\n  Child\nNext\n  Deeper\n",
      "Box\n  #deco\n    Text\n      A\n      B\n    C\n",
      "Box\n  import a\n    A\n    B\n      C\n",
  };
  for (const char* text : texts) {
    auto root = TovikElementParser::fromString(text);
    parseAndMount(*root);
  }
  // The detached line has no parse parent, so every later line attaches below it.
  EXPECT_EQ(testing::parseAndDump("[ x\n  Child\nNext\n"), "");
}

// A line that gives its parent a second child grows the parent into a list, which takes the
// parent's place; a `Name{Key}` list later on the same line, and the lines below it, must go to
// that list and not to the element that left the tree.
TEST(ParserFuzzRegression, LineThatGrowsItsParentAttachesToTheList) {
  struct Case {
    const char* text;
    const char* tree;
  };
  const Case cases[] = {
      {"A(\n  e\n  , ){}\n  n\n", "[null[]]\n  [null]\n  [null]\n  [[]]\n  [n]\n"},
      {"Column\n  Row(\n    e\n    , ){}\n    n\n", "[Column]\n  [null[]]\n    [null]\n    [null]\n    [[]]\n    [n]\n"},
      // This one once closed the parse parents into a ring.
      {"n\n  T\n  t(){}\n    t\"\"\n\"", "[n[]]\n  [T]\n  [null]\n  [[]]\n    [t\"\"]\n[\"]\n"},
  };
  for (const Case& each : cases) {
    std::string tree;
    ASSERT_NO_THROW(tree = testing::parseAndDump(each.text)) << each.text;
    EXPECT_EQ(tree, each.tree) << each.text;
    auto root = TovikElementParser::fromString(each.text, nullptr, nullptr, std::string("notes.tovik"));
    parseAndMount(*root);
  }
}

// Tells of every line's element, as the analysis does, which borrows them from the tree.
class LineWatcher : public TovikParseObserver {
 public:
  void onElementParsed(TovikElement& element, std::int64_t, std::int64_t) override {
    lines.push_back(element.weak_from_this());
  }
  std::vector<std::weak_ptr<const void>> lines;
};

// An element under a line that keeps no children (an object or import line) that grows into a list or expands: the element that takes its
// place names its document, parent and depth, so later lines find their parents by indentation
// and every line told to an observer lives as long as the document.
TEST(ParserFuzzRegression, ElementsUnderLinesThatKeepNoChildrenKeepTheirPlace) {
  struct Case {
    const char* text;
    const char* tree;
  };
  const Case cases[] = {
      {"#\"\"\n  Chain\n    x\n    e\nw^2){}\nt\n", "[#\"\"]\n[w]\n  [)[]]\n[t]\n"},
      {"#pac a\n  Chain\n    x\n    e\nw^2){}\nt\n", "[#pac] params: {0: \"a\"}\n[w]\n  [)[]]\n[t]\n"},
      {"#pac Textyle c: red\n  Chain\n    A\n      Lost #pac T^2t x\n", "[#pac] params: {0: \"Textyle\", c: \"red\"}\n"},
      {"import a\n  Row\n    x\n    e\nw\n  y\n", "[import] params: {0: \"a\"}\n[w]\n  [y]\n"},
      {"@m\n  Box\n#o\n  $m\n    A\n    B\nw\n  y\n", "[@m]\n  [Box]\n[#o]\n[w]\n  [y]\n"},
  };
  for (const Case& each : cases) {
    std::string tree;
    ASSERT_NO_THROW(tree = testing::parseAndDump(each.text)) << each.text;
    EXPECT_EQ(tree, each.tree) << each.text;
    LineWatcher watcher;
    auto root = TovikElementParser::fromString(each.text, &watcher, nullptr, std::string("notes.tovik"));
    for (const auto& line : watcher.lines) EXPECT_FALSE(line.expired()) << each.text;
    parseAndMount(*root);
  }
}

TEST(ParserFuzzRegression, HostileNestingIsBounded) {
  std::string deep;
  for (int i = 0; i < kTovikMaxNestingLevel + 5; ++i) deep += std::string(static_cast<std::size_t>(i) * 2, ' ') + "A\n";
  EXPECT_THROW(TovikElementParser::fromString(deep), TovikParseLimitError);
  std::string brackets = "T";
  for (int i = 0; i <= kTovikMaxCollectionDepth; ++i) brackets += " [";
  EXPECT_THROW(TovikElementParser::fromString(brackets), TovikParseLimitError);
  std::string chain = "Chain\n";
  for (int i = 0; i < kTovikMaxNestingLevel + 5; ++i) chain += "  A\n";
  EXPECT_THROW(TovikElementParser::fromString(chain), TovikParseLimitError);
  // Unterminated quotes, templates and braces end with results, not hangs.
  for (const char* text : {"T \"open\nU", "T $\"a ${b\nU", "T {a {b\nU", "T (a, b\nU", "T [1, [2\nU"}) {
    auto root = TovikElementParser::fromString(text);
    parseAndMount(*root);
  }
}

}  // namespace
}  // namespace tovik::language
