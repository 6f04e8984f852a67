/*
 * Checks the element tree that TovikElementParser builds from indented text. One table of cases
 * compares whole trees as text through parseAndDump. The later tests look at things a dump does
 * not show: parent links and levels, observer calls with their offsets, stored source spans and
 * the child-slot flag.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/tests/parser_test_support.h"

namespace tovik::language {
namespace {

using testing::dumpTree;
using testing::parseAndDump;

struct TreeCase {
  const char* name;
  const char* text;
  const char* tree;
};

TEST(ParserElementParser, TreesFromText) {
  // In the expected trees "[]" after a name marks an element holding a list of children, braces
  // after it give the list's key, and two spaces stand for one level. Digits after "^" set the
  // depth of the element that follows: "A^1B^2C^1D" puts B at 1 under A, C at 2 under B, and D at
  // 1 beside B. A "#packed" line defines short names, so with "t: Text, s: size" the line "t s: 2"
  // reads as Text with size 2.
  const std::vector<TreeCase> cases = {
      {"comments only", "// a\n\n  // b\n", ""},
      {"two children make a multi element", "Column\n  Text a\n  Text b",
       "[Column[]]\n  [Text] params: {0: \"a\"}\n  [Text] params: {0: \"b\"}\n"},
      {"one child stays single", "Column\n  Text a", "[Column]\n  [Text] params: {0: \"a\"}\n"},
      {"parameter line", "Text\n  style: bold", "[Text] params: {style: \"bold\"}\n"},
      {"packed document", "#packed t: Text\nt \"hi\"", "[Text] params: {0: \"hi\"}\n"},
      {"packed keys and references", "#packed t: Text, s: size\nt s: 2", "[Text] params: {size: 2}\n"},
      {"colon line continues parameters", "Text a\n  :b c: 1", "[Text] params: {0: \"a\", 1: \"b\", c: 1}\n"},
      {"row of three in place", "Page\n  Row\n    A\n    B\n    C\n  End",
       "[Page[]]\n  [Row[]]\n    [A]\n    [B]\n    [C]\n  [End]\n"},
      {"chain nests", "Chain\n  A\n  B\n  C", "[Chain]\n  [A]\n    [B]\n      [C]\n"},
      {"multi with key", "Column{Text}\n  a\n  b",
       "[Column[]{Text}]\n  [Text] params: {0: \"a\"}\n  [Text] params: {0: \"b\"}\n"},
      {"lines under an object parameter are attached to nothing", "Box\n  #decoration color: red\n    Text x",
       "[Box] params: {decoration: [#decoration] params: {color: \"red\"}}\n"},
      {"collections", "T a: [1, [x, y]], m: [k: 1, j: \"v\"], e: [], em: [:]",
       "[T] params: {a: [1, [x, y]], m: {k: 1, j: v}, e: [], em: {}}\n"},
      {"map value without key is dropped", "T m: [k: 1, 2]", "[T] params: {m: {k: 1}}\n"},
      {"literals nested before and after each other",
       "T a: [[1], [2, 3], 4] b: [x, [y, [z]], w] [5, [k: [6]], 7]",
       "[T] params: {0: [5, {k: [6]}, 7], a: [[1], [2, 3], 4], b: [x, [y, [z]], w]}\n"},
      {"items before a literal's first key are dropped", "T m: [1, 2, k: 3] n: [4]",
       "[T] params: {m: {k: 3}, n: [4]}\n"},
      {"a literal left open ends with its line", "T a: [1, [2\nU b: [3]", "[T]\n[U] params: {b: [3]}\n"},
      {"key without value is dropped", "T a: 1 b:", "[T] params: {a: 1}\n"},
      {"quoted text with separators", "T title:\"a, b: c\"", "[T] params: {title: \"a, b: c\"}\n"},
      {"digit depth prefixes", "A^1B^2C^1D", "[A[]]\n  [B]\n    [C]\n  [D]\n"},
      {"positional object parameter", "T\n  :# 1 2", "[T] params: {0: [#0] params: {0: 1, 1: 2}}\n"},
      {"multiline expression ends the line after it", "T a: {x +\n  1} b\nU",
       "[T] params: {0: \"b\", a: \"null\"}\n[U]\n"},
  };
  for (const auto& c : cases) {
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the case name
    // tells which one failed.
    EXPECT_EQ(parseAndDump(c.text), c.tree) << c.name;
  }
}

TEST(ParserElementParser, StructureDetails) {
  auto root = TovikElementParser::fromString("Row\n  A\n  B\n  C\n");
  ASSERT_EQ(root->children.size(), 1u);
  // static_cast checks nothing at run time. It relies on several children having turned Row into a
  // TovikMultiElement, which the kind expectation confirms.
  auto& row = static_cast<TovikMultiElement&>(*root->children[0]);
  EXPECT_EQ(row.kind(), TovikElementKind::multi);
  // Row becomes a list when its second child arrives, and that list takes the earlier element's
  // place. The links up and down must therefore lead to the list, including those of A, which was
  // attached before the change.
  EXPECT_EQ(row.parent, root.get());
  for (const auto& child : row.children) {
    EXPECT_EQ(child->parent, &row);
    EXPECT_EQ(child->level, row.level + 1);
  }

  // A `#style` line under an element that already has two children is both a parameter and a child.
  root = TovikElementParser::fromString("Col\n  A\n  B\n  #style x: 1");
  auto& col = static_cast<TovikMultiElement&>(*root->children[0]);
  ASSERT_EQ(col.children.size(), 3u);
  EXPECT_EQ(col.children[2]->kind(), TovikElementKind::object);
  // Comparing pointers shows that the parameter and the third child are one shared element, not
  // two equal copies.
  EXPECT_EQ(col.params.find("style")->objectPtr<TovikElement>(), col.children[2].get());
}

// Writes each notice as one line into a single log, so a comparison covers the order of different
// kinds of notice as well as their content. Elements without a name are logged as "?".
struct Notices : TovikParseObserver {
  std::vector<std::string> log;
  void onElementParsed(TovikElement& element, std::int64_t start, std::int64_t end) override {
    log.push_back("parsed " + element.name.value_or("?") + " " + std::to_string(start) + "-" +
                  std::to_string(end));
  }
  void onDetachedByIndent(std::int64_t offset, int spaces) override {
    log.push_back("detached " + std::to_string(offset) + " " + std::to_string(spaces));
  }
  void onOddIndent(std::int64_t offset, int spaces) override {
    log.push_back("odd " + std::to_string(offset) + " " + std::to_string(spaces));
  }
  void onMissingImport(const std::string& path) override { log.push_back("missing " + path); }
  void onUnresolvedMacro(const std::string& name) override { log.push_back("unresolved " + name); }
  void onSource(const std::string& path, std::string_view) override { log.push_back("source " + path); }
};

TEST(ParserElementParser, ObserverNotices) {
  Notices notices;
  // Offsets run over the whole text: "style: bold" starts at 7, after "Text", the line break and
  // two spaces. A parameter line is reported as its owner, so Text appears twice with different
  // spans. Three spaces are noted as odd before the line is parsed, and the element is still made.
  TovikElementParser::fromString("Text\n  style: bold\n  Child\n   Odd", &notices);
  EXPECT_EQ(notices.log, (std::vector<std::string>{"parsed Text 0-4", "parsed Text 7-18",
                                                   "parsed Child 21-26", "odd 30 3", "parsed Odd 30-33"}));
  notices.log.clear();
  // Two leading spaces with no element above them: the line is reported as detached and is parsed
  // all the same.
  TovikElementParser::fromString("  Lost", &notices);
  EXPECT_EQ(notices.log, (std::vector<std::string>{"detached 2 2", "parsed Lost 2-6"}));
}

TEST(ParserElementParser, SpansCountCodePointsThroughWordsTextsAndIndents) {
  Notices notices;
  // The first line is 28 code points long but 33 bytes in UTF-8, since ë, ç, é, ü and ö take two
  // bytes each. One place counting bytes would shift the spans after it: Ünder starts at 33, that
  // is 28 plus the line break and four spaces.
  TovikElementParser::fromString("Tëxt a: \"çé d\" b: $\"ü ${x}ö\"\n    Ünder c: {é + 1}\nZ", &notices);
  EXPECT_EQ(notices.log,
            (std::vector<std::string>{"parsed Tëxt 0-28", "parsed Ünder 33-49", "parsed Z 50-51"}));
}

TEST(ParserElementParser, SourceSpansWithPath) {
  auto root = TovikElementParser::fromString("A\nBé c\n", nullptr, nullptr, std::string("screens/home"));
  ASSERT_EQ(root->children.size(), 2u);
  const auto& b = *root->children[1];
  EXPECT_EQ(b.file(), "screens/home");
  EXPECT_EQ(b.start, 2);
  // "Bé c" covers 2 to 6; the end is exclusive and é counts as one.
  EXPECT_EQ(b.end, 6);
  // Without a path the element stores no span, although an observer is given offsets in that case
  // too.
  auto unnamed = TovikElementParser::fromString("A\n");
  EXPECT_FALSE(unnamed->children[0]->start.has_value());
}

TEST(ParserElementParser, NumberFormatErrorEndsTheParse) {
  // The error leaves fromString as an exception, so the caller gets no partial tree.
  EXPECT_THROW(TovikElementParser::fromString("Anim duration: 1.5s"), TovikNumberFormatError);
}

TEST(ParserElementParser, ChildSlotIsRemembered) {
  auto root = TovikElementParser::fromString("Box\n  Inner child");
  auto& box = static_cast<TovikSingleElement&>(*root->children[0]);
  EXPECT_TRUE(box.child->isChildSlot);
  // The trailing word "child" is a slot mark and not a positional parameter, so it is printed
  // without "params". Macro expansion uses such a slot to place the children of a usage.
  EXPECT_EQ(box.child->toString(), "[Inner] child");
}

}  // namespace
}  // namespace tovik::language
