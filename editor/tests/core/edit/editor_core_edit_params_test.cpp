/*
 * Pins down the text edits that set, remove and read the parameters, arguments and text literals
 * of one element. The element is named by the offset where it starts, counted in UTF-16 units, and
 * a parameter by a path of `#`-blocks ending in its name. Setters return a whole new text and
 * leave the rest of the document as it was, comments included. An edit that cannot be made throws
 * StructuralEditError, whose message the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/format/tree_equivalence.h"
#include "editor/core/edit/structural_edit_error.h"
#include "editor/core/edit/tovik_structural_edit.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::editor {
namespace edit_params_test {

using Edit = TovikStructuralEdit;

// The offset of the element whose name starts at the first occurrence of `needle` (ASCII texts).
std::int64_t at(const std::string& text, const std::string& needle) {
  // A missing needle is recorded as a failure, but the function still returns, with -1 as the
  // offset; a fatal assertion is not possible in a function that returns a value.
  auto found = text.find(needle);
  EXPECT_NE(found, std::string::npos) << needle;
  return static_cast<std::int64_t>(found);
}

// Compares documents by their parsed tree, so comments and layout that do not reach the tree make
// no difference.
std::string dumpOf(const std::string& text) {
  return analysis::tree_equivalence::documentDump(*language::TovikElementParser::fromString(text));
}

// Turns the thrown message into a value that can be compared. Any other exception type passes
// through and fails the test.
std::string errorOf(const std::function<void()>& edit) {
  try {
    edit();
  } catch (const StructuralEditError& error) {
    return error.message();
  }
  return "(no error)";
}

const std::string kDoc =
    "Column\n"
    "  // the title\n"
    "  Text \"Hello\" size:14 weight:bold\n"
    "    #style color:red\n"
    "  Row\n"
    "    Text b\n";

TEST(StructuralEditParams, SetReplacesOnlyTheValueOrAppendsAtTheLineEnd) {
  std::int64_t text = at(kDoc, "Text \"Hello\"");
  std::string replaced = Edit::setParam(kDoc, text, {"size"}, "16");
  EXPECT_EQ(replaced, "Column\n  // the title\n  Text \"Hello\" size:16 weight:bold\n    #style color:red\n  Row\n    Text b\n");
  // A new parameter goes to the end of the element's own line, ahead of the #style line that
  // belongs to it.
  std::string appended = Edit::setParam(kDoc, text, {"align"}, "center");
  EXPECT_EQ(appended,
            "Column\n  // the title\n  Text \"Hello\" size:14 weight:bold align:center\n    #style color:red\n  Row\n    Text b\n");
  // The expected text lacks the comment line, and the dumps still have to agree.
  EXPECT_EQ(dumpOf(appended), dumpOf("Column\n  Text \"Hello\" size:14 weight:bold align:center\n    #style color:red\n  Row\n    Text b\n"));
  std::string inBlock = Edit::setParam(kDoc, text, {"#style", "color"}, "\"#112233\"");
  EXPECT_EQ(inBlock, "Column\n  // the title\n  Text \"Hello\" size:14 weight:bold\n    #style color:\"#112233\"\n  Row\n    Text b\n");
}

TEST(StructuralEditParams, MissingBlocksAreCreatedTwoSpacesDeeperEachDirectlyBelowTheirParent) {
  const std::string doc = "Row\n  Text b";
  // Text sits at indent 2, so #style lands at 4 and #border at 6, with the parameter on the
  // innermost block's line. The source has no final line break, and the result gains one.
  std::string out = Edit::setParam(doc, at(doc, "Text"), {"#style", "#border", "width"}, "2");
  EXPECT_EQ(out, "Row\n  Text b\n    #style\n      #border width:2\n");
  // A block line four spaces deep is not the element's block: a second one is made.
  const std::string deep = "Text a\n      #style color:red\n";
  EXPECT_EQ(Edit::readParam(deep, 0, {"#style", "color"}), std::nullopt);
}

TEST(StructuralEditParams, ValuesAreCheckedBeforeAndAfterTheEdit) {
  const std::string doc = "Text a size:14\n";
  struct Case {
    std::string value;
    std::string message;
  };
  // The first four values are refused for their own form. The others look like single values, and
  // the refusal comes from parsing the edited text again and finding a different change.
  const Case cases[] = {
      {"  ", "empty value: a parameter without a value does not parse"},
      {"a\nb", "a value cannot contain a newline"},
      {"two words", "not a single value: quotes and braces must close, and a space must be quoted"},
      {"\"open", "not a single value: quotes and braces must close, and a space must be quoted"},
      // Each of these would read back as something else: a comment, a line break, a second value.
      {"red//x", "the edited text does not read back as the intended change"},
      {"a^b", "the edited text does not read back as the intended change"},
      {"a,b", "the edited text does not read back as the intended change"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorOf([&] { (void)Edit::setParam(doc, 0, {"size"}, c.value); }), c.message) << c.value;
  }
  EXPECT_EQ(Edit::setParam(doc, 0, {"label"}, "\"two words\""), "Text a size:14 label:\"two words\"\n");
  // The brace inside the quoted string does not close the expression, so the spaces around it are
  // still part of one value.
  EXPECT_EQ(Edit::setParam(doc, 0, {"on"}, "{x ? \"}\" : y}"), "Text a size:14 on:{x ? \"}\" : y}\n");
}

TEST(StructuralEditParams, PathsAndElementsAreChecked) {
  const std::string doc = "Text a\n";
  EXPECT_EQ(errorOf([&] { (void)Edit::setParam(doc, 0, {}, "1"); }), "empty parameter path");
  EXPECT_EQ(errorOf([&] { (void)Edit::setParam(doc, 0, {"#style"}, "1"); }),
            "a path must end at a parameter, not a block");
  // "style" lacks the `#` and so cannot contain a further segment.
  EXPECT_EQ(errorOf([&] { (void)Edit::setParam(doc, 0, {"style", "color"}, "1"); }),
            "every segment before the last must be a `#`-block");
  EXPECT_EQ(errorOf([&] { (void)Edit::setParam(doc, 1, {"size"}, "1"); }), "no element at sourceOffset 1");
}

TEST(StructuralEditParams, UnsetRemovesTheParameterAndEmptiedBlocks) {
  std::int64_t text = at(kDoc, "Text \"Hello\"");
  EXPECT_EQ(Edit::unsetParam(kDoc, text, {"size"}),
            "Column\n  // the title\n  Text \"Hello\" weight:bold\n    #style color:red\n  Row\n    Text b\n");
  // color was the only parameter of #style, so the block line goes as well; an empty block is not
  // left behind.
  EXPECT_EQ(Edit::unsetParam(kDoc, text, {"#style", "color"}),
            "Column\n  // the title\n  Text \"Hello\" size:14 weight:bold\n  Row\n    Text b\n");
  // Removing what is not there is no error: the text comes back unchanged, for a missing parameter
  // and for a missing block.
  EXPECT_EQ(Edit::unsetParam(kDoc, text, {"missing"}), kDoc);
  EXPECT_EQ(Edit::unsetParam(kDoc, text, {"#border", "width"}), kDoc);
  const std::string kept = "Text a\n  #style color:red size:2\n";
  EXPECT_EQ(Edit::unsetParam(kept, 0, {"#style", "color"}), "Text a\n  #style size:2\n");
}

TEST(StructuralEditParams, ReadsSeeOnlyTheTargetLine) {
  const std::string doc = "Text \"x\" size:14 empty: next a:1 a:2\n  #style color:red\n  #border w:1\n";
  EXPECT_EQ(Edit::readParam(doc, 0, {"size"}), "14");
  // A parameter written without a value reads as an empty string, which differs from the nullopt
  // of an absent one. The word after the space is not taken as its value.
  EXPECT_EQ(Edit::readParam(doc, 0, {"empty"}), "");
  // For a repeated name the single read returns the first value, while the map below keeps the
  // last.
  EXPECT_EQ(Edit::readParam(doc, 0, {"a"}), "1");
  auto params = Edit::readParams(doc, {}, 0);
  EXPECT_EQ(params.at("a"), "2");
  // Here the block path comes before the offset, the reverse of readParam.
  EXPECT_EQ(Edit::readParams(doc, {"#style"}, 0), (std::map<std::string, std::string>{{"color", "red"}}));
  EXPECT_EQ(Edit::readBlocks(doc, {}, 0), (std::vector<std::string>{"#style", "#border"}));
  EXPECT_TRUE(Edit::readParams(doc, {"#none"}, 0).empty());
  // Arguments end at the first named parameter, so "bare" after k:1 is not counted.
  EXPECT_EQ(Edit::readArguments("Text \"x\" k:1 bare\n", 0), (std::vector<std::string>{"\"x\""}));
}

TEST(StructuralEditParams, ArgumentsAreReplacedTrimmed) {
  const std::string doc = "Icon home size:3\n";
  EXPECT_EQ(Edit::setArgument(doc, 0, 0, "  star "), "Icon star size:3\n");
  // An argument can be replaced but not added, and the message gives the index asked for and how
  // many the line has.
  EXPECT_EQ(errorOf([&] { (void)Edit::setArgument("Icon\n", 0, 0, "x"); }), "no argument #0 here: the line has 0");
  EXPECT_EQ(errorOf([&] { (void)Edit::setArgument(doc, 0, 0, " "); }),
            "empty value: an argument without a value does not parse");
}

TEST(StructuralEditParams, TextLiteralsRoundTripThroughEscapes) {
  const std::string doc = "Column\n  Text \"old\" size:2\n  Text $\"hi {name}\"\n";
  std::int64_t first = at(doc, "Text \"old\"");
  // The caller passes plain text; quotes and backslashes are escaped on writing and restored on
  // reading. The edit lies behind the element's start, so the same offset still finds it.
  std::string edited = Edit::setTextLiteral(doc, first, "say \"hi\" \\ bye");
  EXPECT_EQ(edited, "Column\n  Text \"say \\\"hi\\\" \\\\ bye\" size:2\n  Text $\"hi {name}\"\n");
  EXPECT_EQ(Edit::readTextLiteral(edited, first), "say \"hi\" \\ bye");
  // A `$` string is a template and not a plain literal: reading gives nothing, and writing is
  // refused so that {name} is not lost.
  std::int64_t templ = at(doc, "Text $");
  EXPECT_EQ(Edit::readTextLiteral(doc, templ), std::nullopt);
  EXPECT_EQ(errorOf([&] { (void)Edit::setTextLiteral(doc, templ, "x"); }), "element has no editable string literal");
}

TEST(StructuralEditParams, TranslationKeys) {
  struct Case {
    std::string line;
    std::optional<std::string> key;
  };
  // Both the call form and the getter form give a key, with spaces between tokens allowed and
  // escapes decoded. locale has the getter form but is no translation, and an expression that is
  // not the first argument is ignored.
  const Case cases[] = {
      {"Text {strings.t(\"home.title\")}\n", "home.title"},
      {"Text {strings . t ( \"a\\\"b\" )}\n", "a\"b"},
      {"Text {strings.welcome}\n", "welcome"},
      {"Text {strings.locale}\n", std::nullopt},
      {"Text \"plain\"\n", std::nullopt},
      {"Text x {strings.welcome}\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Edit::readTextTranslationKey(c.line, 0), c.key) << c.line;
}

TEST(StructuralEditParams, NumbersAndAnInnerOffsetFindNothing) {
  EXPECT_EQ(structuralNumberText(12.0), "12");
  EXPECT_EQ(structuralNumberText(12.34), "12.3");
  // Whole numbers lose their fraction, but the choice is made before rounding: 12.96 is not whole,
  // so it keeps the ".0" that 12.0 drops.
  EXPECT_EQ(structuralNumberText(12.96), "13.0");
  // 7.25 and -0.25 are exact in binary, so they are true ties, and both round away from zero.
  EXPECT_EQ(structuralNumberText(7.25), "7.3");
  EXPECT_EQ(structuralNumberText(-0.25), "-0.3");
  EXPECT_EQ(errorOf([] { (void)Edit::readParam("Text a\n", 1, {"x"}); }), "no element at sourceOffset 1");
}

TEST(StructuralEditParams, OffsetsCountUtf16Units) {
  // "😀" is two UTF-16 units and four bytes: the second element starts at unit 12.
  const std::string doc = "Text \"😀\"\nIcon x\n";
  // The first line takes units 0 to 9, so Icon starts at unit 10. In bytes it would start at 12,
  // which is why 12 must find nothing in the check below.
  EXPECT_EQ(Edit::setParam(doc, 10, {"size"}, "2"), "Text \"😀\"\nIcon x size:2\n");
  EXPECT_EQ(errorOf([&] { (void)Edit::setParam(doc, 12, {"size"}, "2"); }), "no element at sourceOffset 12");
}

}  // namespace edit_params_test
}  // namespace tovik::editor
