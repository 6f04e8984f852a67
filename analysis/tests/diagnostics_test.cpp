/*
 * Checks the values a finding is made of, from its code and text up to the printed form and the
 * entry in the problems list. The catalogue links each enum code to its wire string and its
 * description, and the conversion to an issue depends on that link. Several tests compare data
 * pointers rather than contents, because sharing one text among copies is itself the behaviour
 * under test.
 */
#include <gtest/gtest.h>

#include <set>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/tovik_issue.h"

namespace tovik::analysis {
namespace {

TEST(Diagnostic, PrintedFormIgnoresRussianText) {
  Diagnostic d{DiagnosticSeverity::warning, {{12, 1, 2}, {17, 1, 7}}, "Unknown parameter 'x'", "unknown_param", {}};
  const std::string expected =
      "warning[unknown_param] at SourceRange(SourceLocation(12, line: 1, column: 2), SourceLocation(17, line: 1, "
      "column: 7)): Unknown parameter 'x'";
  EXPECT_EQ(d.toString(), expected);
  d.messageRu = "Неизвестный параметр";
  // Setting the Russian text must leave the printed form as it was.
  EXPECT_EQ(d.toString(), expected);
  EXPECT_EQ(toString(DiagnosticSeverity::hint), "DiagnosticSeverity.hint");
}

TEST(DiagnosticCatalog, BothMapsHoldAllEntriesAndAgree) {
  const auto& entries = diagnosticCatalog();
  // Adding or removing a code means changing this number and the one at the end of the test.
  ASSERT_EQ(entries.size(), 88u);
  std::set<std::string_view> wires;
  // The cast relies on the enum running from 0 without gaps, and the catalogue must list its
  // entries in the same order.
  for (int i = 0; i < kDiagnosticCodeCount; ++i) {
    const auto code = static_cast<DiagnosticCode>(i);
    EXPECT_EQ(entries[static_cast<std::size_t>(i)].code, code);
    // Both lookups return pointers, so this asks for the very same entry, not just an equal one.
    EXPECT_EQ(diagnosticByCode(code), diagnosticByWire(wireCode(code))) << wireCode(code);
    EXPECT_EQ(diagnosticCodeFromWire(wireCode(code)), code);
    EXPECT_FALSE(entries[static_cast<std::size_t>(i)].consequence.empty());
    wires.insert(wireCode(code));
  }
  // The set drops duplicates: two codes sharing one wire string would leave 87.
  EXPECT_EQ(wires.size(), 88u);
  EXPECT_EQ(diagnosticByWire("no_such_code"), nullptr);
}

TEST(DiagnosticCatalog, WireCodesAndEntries) {
  EXPECT_EQ(wireCode(DiagnosticCode::unknownParam), "unknown_param");
  EXPECT_EQ(wireCode(DiagnosticCode::webNoOp), "web_no_op");
  EXPECT_EQ(wireCode(DiagnosticCode::sliverOutsideScrollView), "sliver_outside_scroll_view");
  EXPECT_EQ(wireCode(DiagnosticCode::overflow), "overflow");
  EXPECT_EQ(wireCode(DiagnosticCode::vendoredArtifactOutdated), "vendored_artifact_outdated");
  EXPECT_EQ(toString(DiagnosticCode::unknownParam), "DiagnosticCode.unknownParam");

  EXPECT_EQ(diagnosticByCode(DiagnosticCode::renderThrew)->severity, DiagnosticSeverity::error);
  EXPECT_EQ(diagnosticByCode(DiagnosticCode::paramDegraded)->severity, DiagnosticSeverity::warning);
  const DiagnosticSpec& dollar = *diagnosticByWire("dollar_subscript");
  EXPECT_EQ(dollar.title, "Индекс у `$`-чтения: `$items[0]`");
  EXPECT_EQ(dollar.consequence,
            "форма `$` берёт весь токен как ИМЯ переменной, значение null — виджет рисует пустоту без ошибки");
  EXPECT_TRUE(dollar.fixable);
  EXPECT_EQ(diagnosticByWire("empty_text")->title, "Привязанная подпись отрисовала пустоту или слово “null”");
  EXPECT_EQ(diagnosticByWire("page_without_scroller")->exerciser, Exerciser::projectAudit);
  for (const DiagnosticSpec& spec : diagnosticCatalog()) {
    // This holds in both directions: collectionNoFixture must have a reveal and no other entry
    // may.
    EXPECT_EQ(spec.reveal.has_value(), spec.code == DiagnosticCode::collectionNoFixture) << wireCode(spec.code);
  }
}

TEST(FindingText, CopiesShareOneTextAndAChangeMakesItsOwn) {
  const FindingText first = std::string("Unknown parameter 'sise'");
  FindingText second = first;
  // Equal data pointers show that the copy holds the same characters in memory, not a duplicate.
  EXPECT_EQ(second.data(), first.data());
  EXPECT_EQ(second, "Unknown parameter 'sise'");
  EXPECT_EQ("» " + second + " «", "» Unknown parameter 'sise' «");
  // Appending has to detach the second text first, or the change would show through the first one
  // as well.
  second += " on 'Text'";
  EXPECT_EQ(first, "Unknown parameter 'sise'");
  EXPECT_EQ(second.str(), "Unknown parameter 'sise' on 'Text'");
  EXPECT_FALSE(first == second);
  const FindingText none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none, FindingText(std::string()));
}

// A catalogued code, or one the analyzer makes without a catalogue entry, costs a finding nothing;
// any other code keeps its own text.
TEST(FindingCode, KnownCodesShareOneTableAndOthersKeepTheirText) {
  for (const std::string wire : {"unknown_param", "unknown_element", "element_not_built", "made_up_code", ""}) {
    const FindingCode code(wire);
    EXPECT_EQ(code, wire);
    EXPECT_EQ(code.str(), wire);
    EXPECT_EQ(FindingCode(wire.c_str()), code);
  }
  EXPECT_EQ(FindingCode("unknown_param").data(), FindingCode(std::string("unknown_param")).data());
  // Both temporaries live until the end of the full expression, so their buffers cannot share an
  // address by reuse.
  EXPECT_NE(FindingCode("made_up_code").data(), FindingCode("made_up_code").data());
  Diagnostic d;
  d.code = "web_no_op";
  const Diagnostic copy = d;
  EXPECT_EQ(copy.code, "web_no_op");
}

TEST(TovikIssue, FromDiagnosticAndPrintedForm) {
  const Diagnostic d{DiagnosticSeverity::warning, {{4, 0, 4}, {9, 0, 9}}, "msg", "unknown_param", "сообщение"};
  const auto issue = TovikIssue::fromDiagnostic(d, "main.tovik", {IssueFix{"Did you mean 'size'?"}});
  ASSERT_TRUE(issue);
  EXPECT_EQ(issue->code, DiagnosticCode::unknownParam);
  EXPECT_EQ(issue->origin, IssueOrigin::analyzer);
  EXPECT_EQ(issue->messageRu, "сообщение");
  EXPECT_EQ(issue->fixes.size(), 1u);
  EXPECT_EQ(issue->toString(), "main.tovik:1:4 warning [unknown_param]");
  // The problems list holds the analysis's own texts, not copies.
  EXPECT_EQ(issue->message.data(), d.message.data());
  EXPECT_EQ(issue->messageRu->data(), d.messageRu->data());

  const Diagnostic unknown{DiagnosticSeverity::error, {}, "m", "made_up_code", {}};
  // A code without a catalogue entry has no enum value to carry, so the conversion gives no issue.
  EXPECT_FALSE(TovikIssue::fromDiagnostic(unknown, "main.tovik"));
}

}  // namespace
}  // namespace tovik::analysis
