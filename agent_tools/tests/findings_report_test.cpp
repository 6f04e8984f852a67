#include "agent_tools/vision/findings_report.h"

#include <gtest/gtest.h>

#include "base/json/json.h"

namespace tovik::agent_tools {
namespace findings_report_test {

ScreenFactNode reportNode(std::int64_t id, std::optional<std::string> file = std::nullopt,
                          std::optional<std::int64_t> offset = std::nullopt) {
  ScreenFactNode node;
  node.id = id;
  node.sourceFile = std::move(file);
  node.sourceOffset = offset;
  return node;
}

Finding reportFinding(std::string code, DiagnosticSeverity severity, ScreenFactNode node) {
  return {code, severity, std::move(node), code + " message", "по-русски"};
}

TEST(FindingsReportTest, NothingFoundIsSaidInRussian) {
  EXPECT_EQ(renderFindings({}, "/work/app"), "Проблем не найдено.");
}

TEST(FindingsReportTest, GroupsBySourceSortBySeverityCodeAndIdAndShowRelativePaths) {
  const std::vector<Finding> findings = {
      reportFinding("truncated", DiagnosticSeverity::info, reportNode(1)),
      reportFinding("overflow", DiagnosticSeverity::error, reportNode(9, "/work/app/tovik/main.tovik", 40)),
      reportFinding("contrast", DiagnosticSeverity::warning, reportNode(4, "/work/app/tovik/list.tovik", 7)),
      reportFinding("contrast", DiagnosticSeverity::warning, reportNode(5, "/work/app/tovik/list.tovik", 7)),
      reportFinding("contrast", DiagnosticSeverity::warning, reportNode(6, "/work/app/tovik/list.tovik", 7)),
      reportFinding("empty_text", DiagnosticSeverity::error, reportNode(12, "/elsewhere/x.tovik", 1)),
      reportFinding("contrast", DiagnosticSeverity::warning, reportNode(3)),
      reportFinding("contrast", DiagnosticSeverity::warning, reportNode(2))};
  const std::string expected =
      "## Screen check — 6 findings\n\n"
      "E empty_text e12 · empty_text message · /elsewhere/x.tovik\n"
      "E overflow e9 · overflow message · tovik/main.tovik\n"
      "W contrast e2 · contrast message\n"
      "W contrast e3 · contrast message\n"
      "W contrast e4 · contrast message · tovik/list.tovik ×3\n"
      "I truncated e1 · truncated message";
  EXPECT_EQ(renderFindings(findings, "/work/app"), expected);
  EXPECT_EQ(renderFindings(findings, "/work/app/"), expected);
  EXPECT_NE(renderFindings(findings, std::nullopt).find("· /work/app/tovik/main.tovik"), std::string::npos);
}

TEST(FindingsReportTest, HeaderCountsGroupsAndOnlyTwentyLinesAreShown) {
  const auto findingsOf = [](int groups) {
    std::vector<Finding> findings;
    for (int id = 0; id < groups; ++id) findings.push_back(reportFinding("overlap", DiagnosticSeverity::warning, reportNode(id)));
    return findings;
  };
  EXPECT_EQ(renderFindings(findingsOf(1), std::nullopt), "## Screen check — 1 finding\n\nW overlap e0 · overlap message");
  const std::string many = renderFindings(findingsOf(25), std::nullopt);
  EXPECT_EQ(many.rfind("## Screen check — 25 findings\n\n", 0), 0u);
  EXPECT_NE(many.find("W overlap e19 · overlap message\n\n…and 5 more, same shape."), std::string::npos);
  EXPECT_EQ(many.find("e20 "), std::string::npos);
  EXPECT_EQ(many.back(), '.') << "no trailing white space";
  EXPECT_EQ(renderFindings(findingsOf(21), std::nullopt).rfind("## Screen check — 21 findings", 0), 0u);
}

TEST(FindingsReportTest, CheckScreenDropsWhatAnOverflowExplains) {
  const ScreenModel model = ScreenModel::fromWire(base::parseJson(R"({"n": [
      {"i": 0, "n": "Row", "w": 100, "h": 20, "f": "F", "s": ["/p/a.tovik", 0]},
      {"i": 1, "n": "Text", "p": 0, "w": 0, "h": 20, "t": "a"},
      {"i": 2, "n": "Text", "p": 0, "x": 90, "w": 50, "h": 20, "t": "wide"}]})"));
  EXPECT_EQ(checkScreen(model, "/p"),
            "## Screen check — 1 finding\n\nE overflow e0 · Row has no room for Text e2, which spills 40px outside it · a.tovik");
}

}  // namespace findings_report_test
}  // namespace tovik::agent_tools
