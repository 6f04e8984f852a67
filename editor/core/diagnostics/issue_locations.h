#pragma once

// Findings that do not come from the analyzer (run-time errors, web warnings, checks on a
// rendered frame) put on a project file and line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/diagnostics/tovik_issue.h"
#include "web/compile_warning.h"

namespace tovik::editor {

using IssueSourceReader = std::function<std::optional<std::string>(const std::string& absolutePath)>;

// The project-relative key of the file a producer named: below the root, or the one project file
// it names (with or without ".tovik"); the path as given when none or several match.
std::optional<std::string> issueFilePath(const std::optional<std::string>& path,
                                         const std::vector<std::string>& projectFiles,
                                         const std::optional<std::string>& root);
// The open document's text, else the file's.
std::optional<std::string> projectSource(const std::string& path, const IssueSourceReader& readOpen,
                                         const IssueSourceReader& readFile,
                                         const std::optional<std::string>& root);
// Whether a frame's finding still fits the current text (an absent text cannot tell).
bool frameSawSource(const std::optional<std::string>& current, const std::optional<std::string>& seen);
// The file key and the line of the element that owns the offset.
std::pair<std::optional<std::string>, std::optional<std::int64_t>> locateFrameFinding(
    const std::vector<std::string>& projectFiles, const IssueSourceReader& readSource,
    const std::optional<std::string>& root, const std::optional<std::string>& path,
    const std::optional<std::int64_t>& offset);
// A parameter line moved up to the element line it belongs to.
std::int64_t issueOwnerLine(const std::string& text, std::int64_t line);
// The same, on the text's lines split already.
std::int64_t issueOwnerLine(const std::vector<std::string_view>& lines, std::int64_t line);
// A catalogued run-time issue; an unknown wire code counts as a render error.
analysis::TovikIssue runtimeIssue(const std::string& key, std::int64_t line, const std::string& message,
                                  const std::string& wire,
                                  const std::optional<std::string>& messageRu = std::nullopt,
                                  const std::optional<std::int64_t>& offset = std::nullopt);
std::vector<analysis::TovikIssue> webWarningIssues(const std::vector<web::CompileWarning>& warnings,
                                                   const std::string& key);

}  // namespace tovik::editor
