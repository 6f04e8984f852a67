/*
 * Exercises both directions of the suppression comments: parse turns directive lines into a
 * code-to-reason map per target line and one for the whole file, while insertIgnoreDirective
 * writes a directive into a text or extends one already there. Two tests feed the written text
 * back into parse, so both sides must agree on the prefix, the comma-separated codes and the
 * reason. Line numbers are zero-based.
 */
#include "analysis/diagnostics/diagnostic_suppressions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovik::analysis {
namespace {

TEST(DiagnosticSuppressions, LineDirectivesTargetTheNextLineOfCode) {
  const auto s = DiagnosticSuppressions::parse(
      "// tovik:ignore unknown_param,missing_required\n"
      "Text\n"
      "// tovik:ignore unknown_param, missing_required\n"
      "\n"
      "// some comment\n"
      "  Row\n"
      "Column  // tovik:ignore type_mismatch\n"
      "Center\n"
      "// tovik:ignore indent_odd\n"
      "// trailing\n");
  EXPECT_TRUE(s.suppresses("unknown_param", 1));
  EXPECT_TRUE(s.suppresses("missing_required", 1));
  // A space ends the list: the rest is the reason.
  EXPECT_TRUE(s.suppresses("unknown_param", 5));
  EXPECT_FALSE(s.suppresses("missing_required", 5));
  EXPECT_EQ(s.byLine.at(5).at("unknown_param"), "missing_required");
  // A trailing comment after code silences nothing; a directive with no code after it neither.
  EXPECT_FALSE(s.suppresses("type_mismatch", 7));
  EXPECT_EQ(s.byLine.size(), 2u);
  EXPECT_TRUE(s.fileWide.empty());
}

TEST(DiagnosticSuppressions, FileDirectiveAndReasons) {
  const auto s = DiagnosticSuppressions::parse(
      "Text\n"
      "  // tovik:ignore-file type_mismatch,,indent_odd — generated file\n"
      "// tovik:ignore-file type_mismatch  newer reason  \n");
  EXPECT_TRUE(s.suppresses("type_mismatch", 0));
  EXPECT_TRUE(s.suppresses("indent_odd", 99));
  // A later directive for the same code replaces the earlier reason, and the spaces around the
  // reason are dropped.
  EXPECT_EQ(s.fileWide.at("type_mismatch"), "newer reason");
  EXPECT_EQ(s.fileWide.at("indent_odd"), "— generated file");
  // The empty item between the two commas adds no entry.
  EXPECT_EQ(s.fileWide.size(), 2u);
  EXPECT_TRUE(DiagnosticSuppressions::parse("// tovik:ignorefile x\n// tovik:ignore\nText").isEmpty());
}

TEST(DiagnosticSuppressions, CarriageReturnDefeatsADirectiveWithAReason) {
  const auto bare = DiagnosticSuppressions::parse("// tovik:ignore indent_odd\r\nText\r\n");
  EXPECT_TRUE(bare.suppresses("indent_odd", 1));
  const auto reasoned = DiagnosticSuppressions::parse("// tovik:ignore indent_odd because\r\nText\r\n");
  EXPECT_TRUE(reasoned.isEmpty());
}

TEST(InsertIgnoreDirective, InsertsAboveTheLineAtItsIndentation) {
  EXPECT_EQ(insertIgnoreDirective("Column\n  Text\n", "unknown_param", 1, "  on purpose "),
            "Column\n  // tovik:ignore unknown_param — on purpose\n  Text\n");
  EXPECT_EQ(insertIgnoreDirective("Text", "indent_odd", 0, ""), "// tovik:ignore indent_odd\nText");
}

TEST(InsertIgnoreDirective, ExtendsAnExistingDirectiveAndKeepsItsReason) {
  const std::string text = "Column\n  // tovik:ignore a — x\n\n  // note\n  Text\n";
  const std::string extended = insertIgnoreDirective(text, "b", 4, "other");
  EXPECT_EQ(extended, "Column\n  // tovik:ignore a,b — x\n\n  // note\n  Text\n");
  // A code already listed leaves the text as it was, new reason included.
  EXPECT_EQ(insertIgnoreDirective(extended, "a", 4, "again"), extended);
  // A line of code between stops the search.
  EXPECT_EQ(insertIgnoreDirective("// tovik:ignore a\nRow\nText", "b", 2, ""),
            "// tovik:ignore a\nRow\n// tovik:ignore b\nText");
  // Without a reason on the existing line, the new reason is used.
  EXPECT_EQ(insertIgnoreDirective("// tovik:ignore a\nText", "b", 1, "why"), "// tovik:ignore a,b — why\nText");
}

TEST(InsertIgnoreDirective, AReasonCannotWriteLinesOfItsOwn) {
  for (const char* reason : {"brand\ncolour", "brand\r\ncolour", "brand\u2028colour", "brand\u2029colour",
                             "brand\tcolour", "brand\x0b\x1b\x7f colour"}) {
    const std::string written = insertIgnoreDirective("Column\n  Text\n", "contrast", 1, reason);
    // The input has two line breaks and the directive adds one; a fourth would mean the reason had
    // split the comment.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 3) << reason;
    EXPECT_EQ(written.find("\xe2\x80\xa8"), std::string::npos) << reason;
    EXPECT_EQ(written.find("\xe2\x80\xa9"), std::string::npos) << reason;
    EXPECT_TRUE(written.starts_with("Column\n  // tovik:ignore contrast — brand ")) << written;
    EXPECT_TRUE(DiagnosticSuppressions::parse(written).suppresses("contrast", 2)) << written;
  }
  // The line break at the end of a reason is trimmed like any other white space.
  EXPECT_EQ(insertIgnoreDirective("Text", "a", 0, "why\n"), "// tovik:ignore a — why\nText");
}

// With nullopt for the line, the directive goes to the top, unless a file-wide one stands
// somewhere in the text: then that one gains the code.
TEST(InsertIgnoreDirective, WholeFile) {
  EXPECT_EQ(insertIgnoreDirective("Text\n", "type_mismatch", std::nullopt, "r"),
            "// tovik:ignore-file type_mismatch — r\nText\n");
  EXPECT_EQ(insertIgnoreDirective("Text\n// tovik:ignore-file a\nRow", "b", std::nullopt, ""),
            "Text\n// tovik:ignore-file a,b\nRow");
  const std::string inserted = insertIgnoreDirective("Text\n", "b", std::nullopt, "");
  EXPECT_TRUE(DiagnosticSuppressions::parse(inserted).suppresses("b", 1));
}

}  // namespace
}  // namespace tovik::analysis
