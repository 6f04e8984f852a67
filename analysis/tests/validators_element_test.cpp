// The vocabulary checks of elements, parameters and object parameters, document by document.

#include <gtest/gtest.h>

#include "analysis/diagnostics/element_pass.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/validators/css_size_length.h"
#include "analysis/validators/param_value_check.h"
#include "base/files/file_system.h"

namespace tovik::analysis {
namespace {

// The registry is built from the test data file on the first call and kept in a static. Tests may
// therefore hold references to its builders after the returned shared pointer is gone.
std::shared_ptr<const BuilderRegistry> vocabulary() {
  static const auto registry = std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(
      base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/validators_vocabulary.tovik")));
  return registry;
}

// Runs the full document analysis against the shared vocabulary. The website flag supplies a
// projectKinds callback that reports "website"; without it the callback stays unset, which is how
// the other checks run.
std::vector<Diagnostic> findings(const std::string& text, bool website = false) {
  AnalyzerCollaborators collaborators{vocabulary(), {}};
  if (website) collaborators.projectKinds = [] { return std::set<std::string>{"website"}; };
  return TovikDocumentAnalyzer(collaborators).analyze(text).diagnostics;
}

// Joins the codes with single spaces in the order of the findings, so one string comparison checks
// which findings came, how many and in what order. An empty string means there were none.
std::string codes(const std::vector<Diagnostic>& list) {
  std::string out;
  for (const Diagnostic& d : list) out += (out.empty() ? "" : " ") + d.code;
  return out;
}

// The expected codes are written in the form codes() gives, so an empty string demands a document
// without findings.
struct ElementCheckCase {
  std::string document;
  std::string expectedCodes;
};

TEST(ParamChecks, DocumentsGiveTheirCodes) {
  // Literals are judged by their form: "#12345" has five digits and fails, "#123456" has six and
  // passes, and "123456" fails for want of a prefix. Values written as an expression or a $
  // reference, such as {1 + 2} or "$theme.size", give no finding. Names are checked against the
  // vocabulary, but the starred *Card is accepted without being in doubt as an element.
  const std::vector<ElementCheckCase> cases = {
      {"Text \"a\" color: \"#12345\"\n", "type_mismatch"},
      {"Text \"a\" color: \"#123456\"\n", ""},
      {"Text \"a\" color: \"0xFF123456\"\n", ""},
      {"Text \"a\" color: \"0XABCDEF\"\n", ""},
      {"Text \"a\" color: \"123456\"\n", "type_mismatch"},
      {"SizedBox width: \"10vw\"\n", ""},
      {"SizedBox width: \"wide\"\n", "type_mismatch"},
      {"SizedBox width: {1 + 2}\n", ""},
      {"Text \"a\" align: middle\n", "invalid_param_value"},
      {"Text \"a\" align: end\n", ""},
      {"Text \"a\" maxLines: \"two\"\n", "type_mismatch"},
      {"Text \"a\" softWrap: \"maybe\"\n", "type_mismatch"},
      {"Text \"a\" duration: \"fast\"\n", "type_mismatch"},
      {"Text \"a\" size: \"$theme.size\"\n", ""},
      {"Text \"a\" @count: 0\n", "adhoc_state"},
      // Reading "@level" binds a variable named level on the element: not a parameter written.
      {"Text \"a\" size: @level\n", ""},
      {"Text \"a\" sise: 3\n", "unknown_param"},
      {"Text \"a\" id: \"x\" if: true\n", "if_on_root"},
      {"Any zzz: 1\n", ""},
      {"Text\n", "missing_required"},
      {"Label\n", ""},
      {"Badge\n", ""},
      // A built-in name whose builder has landed is unknown when the vocabulary lacks it (every
      // built-in name has its builder now, so none gets the interim "not built" finding).
      {"Column\n", "unknown_element"},
      {"TovikScroll\n", "unknown_element"},
      {"*Card\n", ""},
      {"Tex \"a\"\n", "unknown_element"},
      {"GestureDetector onTap: \"go\"\n", ""},
  };
  for (const ElementCheckCase& c : cases) EXPECT_EQ(codes(findings(c.document)), c.expectedCodes) << c.document;
}

TEST(ParamChecks, MessagesInBothLanguages) {
  auto list = findings("Text \"a\" align: middle\n");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].message, "Invalid value 'middle' for 'align'. Allowed: start, end");
  EXPECT_EQ(list[0].messageRu, "Недопустимое значение “middle” у “align”. Допустимы: start, end");
  // The range starts at the value, not at the key: in this line "align" begins at column 9 and
  // "middle" at column 16.
  EXPECT_EQ(list[0].range.start.column, 16);

  list = findings("Text \"a\" color: \"#12345\"\n");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].message, "Expected color format (e.g. '0xFFRRGGBB' or '#RRGGBB') for 'color', got '#12345'");
  // The Russian text is optional. This finding has none, and neither does the one for a missing
  // argument further down, so a reader of messageRu must check it before use.
  EXPECT_FALSE(list[0].messageRu);

  list = findings("SizedBox width: \"wide\"\n");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].messageRu, "У “width” ожидается число, а получено “wide”");

  list = findings("Text \"a\" sise: 3\n");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].severity, DiagnosticSeverity::hint);
  EXPECT_EQ(list[0].range.start.column, 9);
  // Here the range covers the key itself. The end is exclusive: "sise" starts at column 9 and has
  // four letters, which gives 13.
  EXPECT_EQ(list[0].range.end.column, 13);
  EXPECT_TRUE(list[0].message.starts_with("Unknown parameter 'sise' on element 'Text' — ")) << list[0].message;
  // The advice after the dash is checked loosely: it has to mention "size", whatever the wording
  // around it.
  EXPECT_NE(list[0].message.find("size"), std::string::npos) << list[0].message;

  list = findings("Text\n");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].message, "Missing required argument 'arg0' (position 0) on element 'Text'");
  EXPECT_FALSE(list[0].messageRu);

  list = findings("Text \"a\" @count: 0\n");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0].message.starts_with("`@count` declares a reactive variable here, not a parameter of 'Text'."));
}

// The same wrong key stands on two different elements, with a SizedBox between the two Texts. A
// text reused by key alone would name the wrong element in the second finding, so the element has
// to be part of what decides the reuse.
TEST(ParamChecks, ARepeatedUnknownKeyIsNamedForEachElementItIsOn) {
  const auto list = findings("Text \"a\" sise: 3\nSizedBox sise: 3\nText \"b\" sise: 4\n");
  ASSERT_EQ(codes(list), "unknown_param unknown_param unknown_param");
  // The reference outlives the temporary shared pointer because the static in vocabulary() keeps
  // the registry alive.
  const BuilderMetadata& text = *vocabulary()->getBuilder("Text");
  const BuilderMetadata& box = *vocabulary()->getBuilder("SizedBox");
  // Findings 0 and 2 come from the Text lines, finding 1 from the SizedBox line. The expected
  // wording is taken from ElementPass itself, so this test checks which element is named and
  // leaves the exact phrasing free to change.
  for (std::size_t i : {0u, 2u}) {
    EXPECT_EQ(list[i].message, ElementPass::unknownParamMessage("sise", "Text", text, true));
    EXPECT_EQ(list[i].messageRu, ElementPass::unknownParamMessageRu("sise", "Text", text, true));
  }
  EXPECT_EQ(list[1].message, ElementPass::unknownParamMessage("sise", "SizedBox", box, true));
  EXPECT_EQ(list[1].messageRu, ElementPass::unknownParamMessageRu("sise", "SizedBox", box, true));
  // The same case's findings hold one text in each language between them.
  EXPECT_EQ(list[0].message.data(), list[2].message.data());
  // Comparing data() compares buffer addresses, not characters. Two equal texts built separately
  // would pass an ordinary comparison and still fail here.
  EXPECT_EQ(list[0].messageRu->data(), list[2].messageRu->data());
  EXPECT_NE(list[0].message.data(), list[1].message.data());
}

// One finding per line gives 300. A vector grown by appending usually ends with spare room, for
// example 512 places under doubling, so equal capacity and size show that the returned list does
// not hold on to such slack.
TEST(ParamChecks, TheFindingsOfADocumentAreKeptInRoomOfTheirSize) {
  std::string document;
  for (int i = 0; i < 300; ++i) document += "Text \"a\" sise: " + std::to_string(i) + "\n";
  const auto result = TovikDocumentAnalyzer({vocabulary(), {}}).analyze(document);
  ASSERT_EQ(result.diagnostics.size(), 300u);
  EXPECT_EQ(result.diagnostics.capacity(), result.diagnostics.size());
}

// The same GestureDetector line is first analyzed without a project kind and gives nothing, so the
// finding depends on the kind and not on the document.
TEST(ParamChecks, WebNoOpsOnlyOnWebsites) {
  EXPECT_EQ(codes(findings("GestureDetector onTap: \"go\"\n")), "");
  auto list = findings("GestureDetector onTap: \"go\"\nMouseRegion onEnter: \"x\"\n", true);
  ASSERT_EQ(codes(list), "web_no_op web_no_op");
  EXPECT_EQ(list[0].message,
            "`GestureDetector` does nothing on a website: its taps and drags never fire — use `InkWell`/`Button` for a "
            "click, `Hovered`/`PointerData` for the pointer.");
  // Here the finding names one parameter, MouseRegion.onEnter, while the one before it is about
  // the element as a whole.
  EXPECT_EQ(list[1].message, "`MouseRegion.onEnter` does nothing on a website: never fires — `Hovered` publishes the "
                             "hover state.");
  // Only the frame of the sentence is translated; the explanation after the colon is the same
  // English text in both languages.
  EXPECT_EQ(list[1].messageRu, "`MouseRegion.onEnter` на сайте ничего не делает: never fires — `Hovered` publishes "
                               "the hover state.");
}

// A data element's outputs take the variables it writes into; a literal there fails its build.
std::vector<Diagnostic> outputFindings(const std::string& text) {
  // A small vocabulary of its own. "output" and "label" share the type "dynamic" and differ only
  // in the output mark, so a finding on one and not on the other can come only from that mark.
  // State takes dynamic parameters, which lets the documents below declare @v on it.
  static const auto registry = std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(
      "Builder State dynamicParams: true\n"
      "Builder SomeData type: multiWidget\n"
      "  Param \"output\" orvoType: \"dynamic\" output: true\n"
      "  Param \"label\" orvoType: \"dynamic\"\n"));
  return TovikDocumentAnalyzer(AnalyzerCollaborators{registry, {}}).analyze(text).diagnostics;
}

TEST(OutputChecks, ALiteralBoundToAnOutputIsTheBuildsTypeError) {
  // The message names the type of the literal as String, int or bool, so there is a document for
  // each of the three.
  const std::vector<std::pair<std::string, std::string>> failing = {
      {"SomeData output: \"x\"\n", "SomeData: the output \"output\" must be bound to a variable ($name), got String"},
      {"SomeData output: 3\n", "SomeData: the output \"output\" must be bound to a variable ($name), got int"},
      {"SomeData output: true\n", "SomeData: the output \"output\" must be bound to a variable ($name), got bool"},
  };
  for (const auto& [document, message] : failing) {
    const std::vector<Diagnostic> list = outputFindings(document);
    ASSERT_EQ(list.size(), 1u) << document << codes(list);
    EXPECT_EQ(list[0].code, "type_mismatch");
    EXPECT_EQ(list[0].severity, DiagnosticSeverity::error);
    EXPECT_EQ(list[0].message, message);
    EXPECT_EQ(list[0].range.start.line, 0);
    // "SomeData output: " takes up columns 0 to 16, so the literal begins at 17.
    EXPECT_EQ(list[0].range.start.column, 17) << "at the value";
  }
  EXPECT_EQ(outputFindings("SomeData output: \"x\"\n")[0].messageRu,
            "SomeData: выход “output” должен быть привязан к переменной ($name), а получено String");

  // No finding is due when the output is left out, when it is bound to a variable or an
  // expression, or when the literal goes to a parameter without the output mark. The expression {v
  // + 1} passes too: this check is about literals.
  const std::vector<std::string> passing = {
      "SomeData\n",
      "State @v: 0\n  SomeData output: $v\n",
      "State @v: 0\n  SomeData output: {v + 1}\n",
      "SomeData label: \"x\"\n",
  };
  for (const std::string& document : passing) EXPECT_EQ(codes(outputFindings(document)), "") << document;
}

TEST(ObjectChecks, DocumentsGiveTheirCodes) {
  // Three levels are told apart. A wrong object name gives unknown_object_param, a wrong field
  // inside a known object gives unknown_nested_param, and a field with a wrong value gives
  // type_mismatch. #border also needs a variant as its first item: a wrong name there is an
  // unknown tag, while an absent one or an expression counts as missing. An object under the
  // starred *Card is not checked against a list of names.
  const std::vector<ElementCheckCase> cases = {
      {"Container\n  #decoration color: \"#123456\"\n", ""},
      {"Container\n  #decoraiton color: \"#123456\"\n", "unknown_object_param"},
      {"Container\n  #padding left: 4 top: \"8px\"\n", ""},
      {"Container\n  #padding left: \"wide\"\n", "type_mismatch"},
      {"Container\n  #decoration colr: \"#123456\"\n", "unknown_nested_param"},
      {"Container\n  #border dotted width: 1\n", "unknown_variant_tag"},
      // Only a text names a variant: an expression is no tag.
      {"Container\n  #border {1 + 1} width: 1\n", "missing_variant_tag"},
      {"Container\n  #border solid width: 1\n", ""},
      {"Container\n  #border width: 1\n", "missing_variant_tag"},
      {"Container\n  #title \"x\"\n", "scalar_as_object"},
      {"Container\n  #label \"x\"\n", "scalar_as_object"},
      {"Pair\n  #1 x: 1\n", "unknown_object_param"},
      {"*Card\n  #zzz a: 1\n", ""},
      {"Container\n  #web a: 1\n", ""},
  };
  for (const ElementCheckCase& c : cases) EXPECT_EQ(codes(findings(c.document)), c.expectedCodes) << c.document;
}

TEST(ObjectChecks, Messages) {
  auto list = findings("Container\n  #decoraiton color: \"#123456\"\n");
  ASSERT_EQ(list.size(), 1u);
  // The suggestion keeps the # so that it can stand in the document as written.
  EXPECT_EQ(list[0].message, "Unknown nested parameter '#decoraiton' on element 'Container' (did you mean '#decoration'?)");
  EXPECT_EQ(list[0].messageRu,
            "У элемента “Container” нет вложенного параметра “#decoraiton” (возможно, имелось в виду “#decoration”?)");

  list = findings("Container\n  #border dotted width: 1\n");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].message, "Unknown variant tag 'dotted'. Allowed: solid, dashed");

  list = findings("Container\n  #border width: 1\n");
  ASSERT_EQ(list.size(), 1u);
  // The message can name "solid" because it looks at the fields that were given, here width, and
  // tells which variant they belong to.
  EXPECT_EQ(list[0].message,
            "`#border` needs a variant before its fields — write `#border solid …`. Without it the tag is missing and "
            "the render fails ('solid' is the variant those fields belong to).");

  list = findings("Pair\n  #1 x: 1\n");
  ASSERT_EQ(list.size(), 1u);
  // An object written as #1 is looked up by position, so the message speaks of an index and offers
  // no similar name.
  EXPECT_EQ(list[0].message, "No positional parameter at index 1 on element 'Pair'");

  list = findings("Container\n  #padding left: \"wide\"\n");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].range.start.line, 1);
  // The position is that of the value inside the object line: two spaces of indentation, then
  // "#padding left: " up to column 16.
  EXPECT_EQ(list[0].range.start.column, 17);
}

// What the message says a finding proposes or accepts, the finding carries as data too.
TEST(ObjectChecks, FindingsCarryTheirSuggestionAndAllowedValues) {
  // The two extra fields say "nothing to offer" in different ways: no suggestion is nullopt, while
  // no allowed values is an empty list. An unknown variant tag or a bad value fills the list and
  // leaves the suggestion unset; a misspelt name does the reverse, and a name close to nothing,
  // like #zzzzzzzzz, leaves both without content.
  const struct {
    std::string document;
    std::string code;
    std::optional<std::string> suggestion;
    std::vector<std::string> allowedValues;
  } cases[] = {
      {"Container\n  #decoraiton color: \"#123456\"\n", "unknown_object_param", "#decoration", {}},
      {"Container\n  #zzzzzzzzz color: \"#123456\"\n", "unknown_object_param", std::nullopt, {}},
      {"Container\n  #decoration colr: \"#123456\"\n", "unknown_nested_param", "color", {}},
      {"Container\n  #border dotted width: 1\n", "unknown_variant_tag", std::nullopt, {"solid", "dashed"}},
      {"Text \"a\" align: middle\n", "invalid_param_value", std::nullopt, {"start", "end"}},
      {"Text \"a\" algin: start\n", "unknown_param", "align", {}},
      {"Containr\n", "unknown_element", "Container", {}},
  };
  for (const auto& c : cases) {
    const std::vector<Diagnostic> list = findings(c.document);
    ASSERT_EQ(list.size(), 1u) << c.document;
    EXPECT_EQ(list[0].code, c.code) << c.document;
    EXPECT_EQ(list[0].suggestion, c.suggestion) << c.document;
    EXPECT_EQ(list[0].allowedValues, c.allowedValues) << c.document;
  }
}

TEST(CssSizeLength, NumbersAndLengths) {
  // White space around the whole text is ignored, and a sign, a fraction or a missing unit is
  // allowed.
  for (const char* size : {"10", " 12.50 ", "-4px", "50%", "10dvh", "4svh", "100lvw", "2vmin", "3vmax", "1vw"}) {
    EXPECT_TRUE(isCssSizeLength(size)) << size;
  }
  // The number and its unit must touch, so "10 px" fails although " 12.50 " passes. A unit without
  // a number, a font-relative unit such as rem, em or ch, and a calc() form are refused as well.
  for (const char* size : {"1.5rem", "2em", "3ch", "wide", "10 px", "", "  ", "px", "calc(1px)"}) {
    EXPECT_FALSE(isCssSizeLength(size)) << size;
  }
}

}  // namespace
}  // namespace tovik::analysis

namespace tovik::analysis {
namespace {

// A large document repeats a few unknown names thousands of times: their findings hold one text.
TEST(UnknownElements, FindingsOfOneNameShareTheirTexts) {
  // Keeping only the unknown_element findings fixes the indices below even if the document gives
  // findings of other codes. Moving out of the loop is fine, since the list is a temporary that
  // nothing reads afterwards.
  std::vector<Diagnostic> unknown;
  for (Diagnostic& d : findings("Container\n  Containr\n  Zzzz\n  Containr\n")) {
    if (d.code == "unknown_element") unknown.push_back(std::move(d));
  }
  ASSERT_EQ(unknown.size(), 3u);
  EXPECT_EQ(unknown[0].message, "Unknown element 'Containr' — did you mean 'Container'? Fix renames it.");
  EXPECT_EQ(unknown[0].messageRu, "Неизвестный элемент “Containr” — возможно, имелось в виду “Container”? Автопочинка переименует.");
  EXPECT_EQ(unknown[0].message.data(), unknown[2].message.data());
  EXPECT_EQ(unknown[0].messageRu->data(), unknown[2].messageRu->data());
  EXPECT_EQ(unknown[2].suggestion, "Container");
  // With no similar name in the vocabulary the wording changes and the suggestion stays unset,
  // instead of offering a poor guess.
  EXPECT_EQ(unknown[1].message, "Unknown element 'Zzzz' — no close match; Fix comments out its subtree.");
  EXPECT_EQ(unknown[1].suggestion, std::nullopt);
  EXPECT_EQ(unknown[2].range.start.line, 3);
}

}  // namespace
}  // namespace tovik::analysis
