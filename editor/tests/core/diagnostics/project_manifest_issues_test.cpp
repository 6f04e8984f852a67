/*
 * Writes a small project into a temporary directory for each case and checks what the manifest
 * check reports for it. A project without project.json gives no issue, and a faulty one gives
 * exactly one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "editor/core/diagnostics/project_manifest_issues.h"

namespace tovik::editor {
namespace project_manifest_issues_test {

TEST(ProjectManifestIssues, ABrokenManifestOrAMissingEntrySaysWhatIsWrong) {
  struct Case {
    const char* name;
    std::optional<std::string> manifest;
    std::string expected;  // a part of the message; empty: no issue
  };
  // "[1, 2]" parses as JSON but is no object, and it gets the same message as text that does not
  // parse.
  const Case cases[] = {
      {"no project.json", std::nullopt, ""},
      {"sound", R"({"entry": "tovik/main.tovik"})", ""},
      {"not JSON", R"({"entry": )", "is not valid JSON"},
      {"not an object", "[1, 2]", "is not valid JSON"},
      {"a wrong field", R"({"schemaVersion": "two"})", "\"schemaVersion\" must be an integer"},
      {"a missing entry", R"({"entry": "tovik/gone.tovik"})", "“tovik/gone.tovik” named in project.json does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base::TempDir root("manifest-issues");
    base::makeDirectories(root.file("tovik"));
    // The entry of the sound case must exist on disk; without this file that case would report a
    // missing entry too.
    base::writeFileAtomically(root.file("tovik/main.tovik"), "Text \"hi\"\n");
    if (c.manifest) base::writeFileAtomically(root.file("project.json"), *c.manifest);
    const auto issues = projectManifestIssues(root.path());
    if (c.expected.empty()) {
      EXPECT_TRUE(issues.empty());
      continue;
    }
    ASSERT_EQ(issues.size(), 1u);
    // The issue is filed under the manifest even when the file it complains about is the missing
    // entry.
    EXPECT_EQ(issues[0].key, "project.json");
    EXPECT_NE(issues[0].message.find(c.expected), std::string::npos) << issues[0].message;
  }
}

}  // namespace project_manifest_issues_test
}  // namespace tovik::editor
