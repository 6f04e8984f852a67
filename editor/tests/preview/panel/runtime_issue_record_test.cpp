#include "editor/preview/panel/runtime_issue_record.h"

#include <gtest/gtest.h>

#include "analysis/diagnostics/diagnostic_catalog.h"
#include "editor/core/diagnostics/issue_locations.h"

namespace tovik::editor {
namespace runtime_issue_record_test {

std::string firstWireOfSeverity(analysis::DiagnosticSeverity severity) {
  for (const analysis::DiagnosticSpec& spec : analysis::diagnosticCatalog())
    if (spec.severity == severity) return std::string(analysis::wireCode(spec.code));
  return {};
}

// A kept record files the very issue the guest's report made before it was kept compactly.
TEST(RuntimeIssueRecord, FilesTheIssueOfTheGuestsReport) {
  const struct Case {
    const char* name;
    std::string wire;
    std::int64_t line;
    std::optional<std::int64_t> offset;
  } cases[] = {
      {"an error code", firstWireOfSeverity(analysis::DiagnosticSeverity::error), 2, 17},
      {"a warning code", firstWireOfSeverity(analysis::DiagnosticSeverity::warning), 5, 80},
      {"an unknown code", "no_such_code", 1, 3},
      {"no code and no offset", "", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const analysis::TovikIssue made = runtimeIssue("tovik/main.tovik", c.line, "boom", c.wire, std::nullopt, c.offset);
    const analysis::TovikIssue filed =
        runtimeIssueOf("tovik/main.tovik", runtimeIssueRecord("boom", c.line, c.offset, c.wire));
    EXPECT_EQ(filed, made);
    EXPECT_EQ(filed.range.start.line, made.range.start.line);
    EXPECT_EQ(filed.range.end.line, made.range.end.line);
    EXPECT_EQ(filed.range.start.column, made.range.start.column);
    EXPECT_EQ(filed.toString(), made.toString());
  }
}

TEST(RuntimeIssueRecord, TheIssueSharesTheKeysAndTheMessagesText) {
  const analysis::FindingText key("tovik/main.tovik");
  const RuntimeIssueRecord record = runtimeIssueRecord("missing is not defined", 2, 17, "");
  const analysis::TovikIssue issue = runtimeIssueOf(key, record);
  EXPECT_EQ(issue.key.data(), key.data());
  EXPECT_EQ(issue.message.data(), record.message.data());
}

}  // namespace runtime_issue_record_test
}  // namespace tovik::editor
