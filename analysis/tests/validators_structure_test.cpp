// Layout, slot, style, duplicate and macro-call checks over parsed documents.

#include <gtest/gtest.h>

#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analyzing_parser.h"
#include "analysis/validators/duplicates/duplicate_anchor_validator.h"
#include "analysis/validators/duplicates/duplicate_object_validator.h"
#include "analysis/validators/layout/nested_scroller_validator.h"
#include "analysis/validators/layout/single_child_validator.h"
#include "analysis/validators/layout/sliver_placement_validator.h"
#include "analysis/validators/layout/viewport_intrinsics_validator.h"
#include "analysis/validators/macros/macro_call_validator.h"
#include "analysis/validators/slots/child_slot_validator.h"
#include "analysis/validators/slots/import_child_validator.h"
#include "analysis/validators/slots/lifecycle_slots_validator.h"
#include "analysis/validators/slots/scaffold_slots_validator.h"
#include "analysis/validators/styles/border_style_validator.h"
#include "analysis/validators/styles/decoration_conflict_validator.h"
#include "analysis/validators/styles/visibility_instead_of_if_validator.h"
#include "base/files/file_system.h"

namespace tovik::analysis {
namespace {

namespace structure_test {

// The vocabulary is read and parsed once, on the first call, and then shared by the tests as a
// constant. It is test data, so a new element name used in a test may need an entry there.
const BuilderRegistry& registry() {
  static const BuilderRegistry loaded = BuilderRegistry::fromTovik(
      base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/structure_vocabulary.tovik"));
  return loaded;
}

// Lines count from 0, so an expected number is the index of the line in the test's text.
struct Finding {
  std::string code;
  std::int64_t line;
  friend bool operator==(const Finding&, const Finding&) = default;
};

// GoogleTest picks this up when a comparison fails and prints `dropped_child@2` instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Finding& f) { return out << f.code << "@" << f.line; }

// The order of the findings is kept, so the expected lists also fix the order in which a validator
// reports.
std::vector<Finding> summary(const std::vector<Diagnostic>& list) {
  std::vector<Finding> out;
  for (const Diagnostic& d : list) out.push_back({d.code, d.range.start.line});
  return out;
}

// For rules that must look up what an element is, such as a scroller or one that takes a single
// child.
template <typename Validator>
std::vector<Diagnostic> withRegistry(const std::string& text) {
  const AnalysisResult result = AnalyzingParser::parse(text);
  std::vector<Diagnostic> list;
  Validator().validate(result, registry(), list);
  return list;
}

// For rules that can decide from the parsed tree alone.
template <typename Validator>
std::vector<Diagnostic> onTree(const std::string& text) {
  const AnalysisResult result = AnalyzingParser::parse(text);
  std::vector<Diagnostic> list;
  Validator().validate(result, list);
  return list;
}

// For rules that scan the lines themselves; nothing is parsed, and positions come from the source
// map.
template <typename Validator>
std::vector<Diagnostic> onText(const std::string& text) {
  std::vector<Diagnostic> list;
  Validator().validate(text, SourceMap::fromString(text), list);
  return list;
}

// Macro calls are checked from both the tree and the source, so the same text is passed twice.
std::vector<Diagnostic> macros(const std::string& text) {
  const AnalysisResult result = AnalyzingParser::parse(text);
  std::vector<Diagnostic> list;
  MacroCallValidator().validate(result, text, list);
  return list;
}

}  // namespace structure_test

using F = structure_test::Finding;
using structure_test::summary;

TEST(LayoutValidators, NestedScrollers) {
  const std::string text =
      "ListView\n"
      "  ListView scrollDirection:horizontal\n"
      "    ListView\n"
      "  ListView physics:never\n"
      "    SingleChildScrollView\n";
  EXPECT_EQ(summary(structure_test::withRegistry<NestedScrollerValidator>(text)),
            (std::vector<F>{{"nested_scroller", 2}, {"nested_scroller", 4}}));
  const auto list = structure_test::withRegistry<NestedScrollerValidator>("ListView\n  ListView\n");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(
      list[0].message,
      "'ListView' scrolls vertically inside 'ListView', which scrolls the same way. The inner one takes the "
      "wheel, so the page under the cursor stands still while a block nobody aimed at moves. Add "
      "`physics:never` to it, or use a `Column` with a `Repeat` inside, which is not a scroller at all.");
  EXPECT_TRUE(
      structure_test::withRegistry<NestedScrollerValidator>("ListView\n  ListView physics:never\n").empty());
}

TEST(LayoutValidators, ViewportsUnderIntrinsicMeasurers) {
  // A fixed size helps only along the measured axis: a height satisfies IntrinsicHeight, while
  // under IntrinsicWidth the same box leaves the width open, and the advice names `width`.
  EXPECT_TRUE(structure_test::withRegistry<ViewportIntrinsicsValidator>(
                  "IntrinsicHeight\n  SizedBox height:100\n    ListView\n")
                  .empty());
  const auto list = structure_test::withRegistry<ViewportIntrinsicsValidator>(
      "IntrinsicWidth\n  SizedBox height:100\n    ListView\n");
  ASSERT_EQ(summary(list), (std::vector<F>{{"viewport_under_intrinsic", 2}}));
  EXPECT_NE(list[0].message.find("(`SizedBox width:…`)"), std::string::npos);
  EXPECT_EQ(list[0].severity, DiagnosticSeverity::error);
}

TEST(LayoutValidators, SliversOutsideScrollViews) {
  // Only the sliver directly under Column is reported. Those under CustomScrollView, SliverList,
  // PagedData and Mystery pass, so a parent has to be one the rule can object to.
  const std::string text =
      "Column\n"
      "  SliverToBoxAdapter\n"
      "  CustomScrollView\n"
      "    SliverToBoxAdapter\n"
      "    SliverList\n"
      "      SliverToBoxAdapter\n"
      "  PagedData\n"
      "    SliverList\n"
      "  Mystery\n"
      "    SliverList\n";
  const auto list = structure_test::withRegistry<SliverPlacementValidator>(text);
  ASSERT_EQ(summary(list), (std::vector<F>{{"sliver_outside_scroll_view", 1}}));
  EXPECT_EQ(list[0].message.substr(0, 55), "'SliverToBoxAdapter' is a sliver, and 'Column' is not a");
}

TEST(LayoutValidators, SingleChildElementsDropTheRest) {
  const std::string text =
      "Padding\n"
      "  Text \"a\"\n"
      "  Text \"b\"\n"
      "  Center\n";
  const auto list = structure_test::withRegistry<SingleChildValidator>(text);
  ASSERT_EQ(summary(list), (std::vector<F>{{"dropped_child", 2}, {"dropped_child", 3}}));
  EXPECT_EQ(
      list[1].message,
      "'Padding' takes ONE child, so only the first renders and 'Center' is dropped — silently, with no "
      "error "
      "and nothing to see on screen. Put them in `Column`, `Row` or `Stack`. If they are branches of one "
      "condition, `Switcher` mounts exactly one child and fits here too.");
  // Siblings that are all Visibility get another closing hint, which shows how to turn them into a
  // Switcher.
  const auto branches = structure_test::withRegistry<SingleChildValidator>(
      "Padding\n  Visibility\n    Text \"a\"\n  Visibility\n    Text \"b\"\n");
  ASSERT_EQ(branches.size(), 1u);
  EXPECT_NE(
      branches[0].message.find("These are branches of one condition: `Switcher {cond ? \"a\" : \"b\"}`"),
      std::string::npos);
  // Lines that start with `#` set up the element and are not children, so the Text is the only one
  // here.
  EXPECT_TRUE(structure_test::withRegistry<SingleChildValidator>(
                  "Container\n  #decoration color:red\n  #padding 4\n  Text \"a\"\n")
                  .empty());
}

TEST(SlotValidators, ScaffoldSlotsAndLifecycle) {
  const std::string scaffold =
      "Column\n"
      "  Scaffold\n"
      "    AppBar\n"
      "    AppBar id:appBar\n"
      "    Text \"body\"\n"
      "  AppBar\n";
  const auto list = structure_test::onTree<ScaffoldSlotsValidator>(scaffold);
  ASSERT_EQ(summary(list), (std::vector<F>{{"scaffold_slot_untagged", 2}}));
  EXPECT_EQ(
      list[0].message,
      "'AppBar' has no `id:` on this Scaffold, so it becomes the BODY (the body is `id:body` or the first "
      "untagged child) — it will fill the screen and the real content below it will not render at all. Add "
      "`appBar` as its id: `AppBar id:appBar`.");

  const std::vector<std::string> names{"JsonData", "HttpData"};
  // This validator also takes the source text and the names of the elements to treat as loaders,
  // so none of the shared helpers fits it.
  const auto lifecycle = [&](const std::string& text) {
    const AnalysisResult result = AnalyzingParser::parse(text);
    std::vector<Diagnostic> found;
    LifecycleSlotsValidator().validate(result, text, found, names);
    return summary(found);
  };
  // The advice lands on the loader's line, and it takes a child that reads the very name given in
  // `data:@items`.
  EXPECT_EQ(lifecycle("JsonData src:\"a.json\" data:@items\n  Text {items}\n"),
            (std::vector<F>{{"lifecycle_slots_suggested", 0}}));
  // Each text below removes one condition: the child reads a longer name, the loader names no
  // variable, a child already has the `ready` id, or the read happens outside the loader.
  EXPECT_TRUE(lifecycle("JsonData src:\"a.json\" data:@items\n  Text {itemsCount}\n").empty());
  EXPECT_TRUE(lifecycle("JsonData src:\"a.json\" data:@\n  Text {items}\n").empty());
  EXPECT_TRUE(lifecycle("JsonData src:\"a.json\" data:@items\n  Text id:ready {items}\n").empty());
  EXPECT_TRUE(
      lifecycle("Column\n  JsonData src:\"a.json\" data:@items\n    Text \"x\"\n  Text {items}\n").empty());
}

TEST(SlotValidators, ChildOnObjectAndImportChildren) {
  auto list = structure_test::onText<ChildSlotValidator>("Padding\n  #padding 4 child  \n");
  ASSERT_EQ(summary(list), (std::vector<F>{{"child_on_object", 1}}));
  // The range covers the word alone, 13 to 18, without the two spaces that follow it.
  EXPECT_EQ(list[0].range.start.column, 13);
  EXPECT_EQ(list[0].range.end.column, 18);
  // The word must stand by itself and outside a comment, so `grandchild` and `// child` do not
  // count.
  for (const std::string text : {"Padding\n  #padding 4 // child\n", "Padding\n  #padding 4 grandchild\n",
                                 "Padding\n  #padding \"//\" 4\n"}) {
    EXPECT_TRUE(structure_test::onText<ChildSlotValidator>(text).empty()) << text;
  }
  // A `//` between quotes does not start a comment, so the word after it is still seen.
  EXPECT_EQ(summary(structure_test::onText<ChildSlotValidator>("Padding\n  #padding \"//\" child\n")),
            (std::vector<F>{{"child_on_object", 1}}));

  const std::string imports =
      "import \"a.tovik\"\n"
      "  # a note\n"
      "\n"
      "  // a comment\n"
      "  import \"b.tovik\"\n"
      "Column\n"
      "  Text \"x\"\n";
  list = structure_test::onText<ImportChildValidator>(imports);
  ASSERT_EQ(summary(list), (std::vector<F>{{"import_child", 1}, {"import_child", 4}}));
  EXPECT_EQ(list[0].range.start.column, 2);
  // The indent is left out: `# a note` is eight characters long and runs from 2 to 10.
  EXPECT_EQ(list[0].range.end.column, 10);
}

TEST(StyleValidators, IfOnRootAndVisibility) {
  const std::string text =
      "Column if:{a}\n"
      "  Visibility\n"
      "  Visibility maintainSize:true\n"
      "  Text if:{b}\n";
  // The `if` on the root is reported, the one on the Text below it is not. `maintainSize:true`
  // clears the second Visibility, as that is something an `if` cannot do.
  EXPECT_EQ(summary(structure_test::onTree<VisibilityInsteadOfIfValidator>(text)),
            (std::vector<F>{{"if_on_root", 0}, {"visibility_instead_of_if", 1}}));
  // A Visibility that is the only child of its parent is left alone, under Column as well as under
  // Padding.
  EXPECT_TRUE(structure_test::onTree<VisibilityInsteadOfIfValidator>("Column\n  Visibility\n").empty());
  EXPECT_TRUE(structure_test::onTree<VisibilityInsteadOfIfValidator>("Padding\n  Visibility\n").empty());
}

TEST(StyleValidators, BordersAndDecorations) {
  const std::string text =
      "Container\n"
      "  #decoration\n"
      "    #border top\n"
      "      #top style:dashed\n"
      "      #bottom style:dotted\n"
      "Container\n"
      "  #decoration\n"
      "    #border all style:dashed\n"
      "Container\n"
      "  #foregroundDecoration color:red\n"
      "    #gradient\n";
  const auto borders = structure_test::onTree<BorderStyleValidator>(text);
  ASSERT_EQ(summary(borders), (std::vector<F>{{"dashed_on_edge_border", 0}, {"unknown_border_style", 0}}));
  EXPECT_NE(borders[0].message.find("On a single edge ('top')"), std::string::npos);
  EXPECT_NE(borders[1].message.find("'dotted' is not a border style"), std::string::npos);
  const auto decorations = structure_test::onTree<DecorationConflictValidator>(text);
  ASSERT_EQ(summary(decorations), (std::vector<F>{{"decoration_color_and_gradient", 8}}));
  EXPECT_TRUE(
      decorations[0].message.starts_with("'#foregroundDecoration' sets both `color` and `#gradient`."));
}

TEST(DuplicateValidators, AnchorsAndObjects) {
  const std::string anchors =
      "Column\n"
      "  Text key:#intro\n"
      "  Text key:#\n"
      "  Text key:intro\n"
      "  Text key:#intro\n"
      "  Text key:#intro\n";
  EXPECT_EQ(summary(structure_test::onTree<DuplicateAnchorValidator>(anchors)),
            (std::vector<F>{{"duplicate_anchor", 4}, {"duplicate_anchor", 5}}));
  // A blank line and a comment between the two objects do not separate them. `#decorationX` is
  // another name, the second Box starts afresh, and the pair at column 0 is not reported.
  const std::string objects =
      "Column\n"
      "  Box\n"
      "    #decoration color:red\n"
      "\n"
      "    // note\n"
      "    #decoration color:blue\n"
      "    #decorationX 1\n"
      "  Box\n"
      "    #decoration color:red\n"
      "#decoration\n"
      "#decoration\n";
  const auto list = structure_test::onText<DuplicateObjectValidator>(objects);
  ASSERT_EQ(summary(list), (std::vector<F>{{"duplicate_object", 5}}));
  EXPECT_EQ(list[0].range.start.column, 4);
  EXPECT_EQ(
      list[0].message,
      "A second `#decoration` on the same element REPLACES the first, which is dropped whole and silently. "
      "Merge them into one `#decoration` line.");
}

TEST(MacroCallValidator, ArgumentsAndChildren) {
  const std::string text =
      "@Card title:\"Hi\" count:2 onTap:@tap\n"
      "  Column\n"
      "    Text {subtitle.length}\n"
      "Column\n"
      "  $Card titel:\"x\" id:a if:{b}\n"
      "  $Card count:\"two\" subtitle:3 length:1 onTap:{x}\n"
      "  $Card 1\n"
      "  $Card\n"
      "    Text \"a\"\n"
      "    Text \"b\"\n"
      "    #padding 4\n";
  const auto list = structure_test::macros(text);
  ASSERT_EQ(summary(list), (std::vector<F>{{"macro_call_children", 9},
                                           {"macro_unknown_arg", 4},
                                           {"macro_arg_type", 5},
                                           {"macro_positional_arg", 6}}));
  EXPECT_EQ(list[0].message,
            "`$Card` is a macro call, and a call takes exactly one child. With 2 the call itself is replaced "
            "by them, "
            "so the macro body — and everything it draws around the content — disappears. Group them in one "
            "`Column`, `Row` or `Stack` and pass that.");
  EXPECT_EQ(list[1].message,
            "`$Card` has no parameter 'titel', so the argument is dropped and the macro renders its "
            "defaults; did you "
            "mean 'title'? Available: title:\"Hi\" count:2 onTap:\"@tap\" subtitle length.");
  EXPECT_EQ(list[2].message,
            "`$Card` declares 'count' as 2 (a number); this passes a string. The macro will use the value as "
            "given, "
            "which is unlikely to be what its body expects.");
  EXPECT_EQ(
      list[3].message,
      "`$Card` declares no positional parameter, so this positional argument is dropped. Pass it by name: "
      "title:\"Hi\" count:2 onTap:\"@tap\" subtitle length.");
  // A name in lower case makes neither a macro nor a call, so the undeclared `y` goes unreported.
  EXPECT_TRUE(structure_test::macros("@card x:1\n  Text \"a\"\n$card y:2\n").empty());
  // An indented `@Card` is not a definition, and a call to a name that is not defined is not
  // checked here.
  EXPECT_TRUE(structure_test::macros(" @Card x:1\n  Text \"a\"\n$Card y:2\n").empty());
}

}  // namespace
}  // namespace tovik::analysis
