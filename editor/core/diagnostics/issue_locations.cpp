/*
 * Puts findings that arrive with just a path, an offset or a wire code onto a project file and an
 * element line. issueFilePath resolves the path to a key, locateFrameFinding reads the text under
 * that key and turns the offset into a line, and issueOwnerLine climbs from a parameter line to
 * its element. runtimeIssue wraps a location into an issue with the catalogue's severity, and
 * webWarningIssues builds on it. Nothing is kept between calls, and sources are read through
 * callbacks from the caller.
 */
#include "editor/core/diagnostics/issue_locations.h"

#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/source/source_map.h"
#include "base/text/split_lines.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "editor/core/diagnostics/editor_finding_texts.h"
#include "editor/core/project/editor_paths.h"

namespace tovik::editor {
namespace {

std::string_view withoutLeadingSlashes(std::string_view text) {
  while (!text.empty() && text.front() == '/') text.remove_prefix(1);
  return text;
}

// The one candidate that is the path or ends with "/" + path; none for zero or several.
std::optional<std::string> singleIssueCandidate(const std::vector<std::string>& candidates,
                                                const std::string& path) {
  // A second match gives none at once: with a/home.tovik and b/home.tovik in the project,
  // home.tovik names neither. A path listed twice is ambiguous too.
  std::optional<std::string> found;
  // The slash makes the match begin at a whole path segment, so home.tovik does not match
  // myhome.tovik.
  const std::string tail = "/" + path;
  for (const std::string& candidate : candidates) {
    if (candidate == path || std::string_view(candidate).ends_with(tail)) {
      if (found) return std::nullopt;
      found = candidate;
    }
  }
  return found;
}

// Upper-case first letters are refused, so a line such as Row: is not taken for a parameter, while
// minWidth: is.
bool isIssueNameStart(char c) { return (c >= 'a' && c <= 'z') || c == '_'; }
bool isIssueNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// After its indentation: "#", ":#", or a lower-case name, optional white space and ":".
bool isIssueParameterLine(std::string_view line) {
  const std::string_view text = base::trimStart(line);
  if (text.starts_with("#") || text.starts_with(":#")) return true;
  if (text.empty() || !isIssueNameStart(text.front())) return false;
  std::size_t end = 1;
  while (end < text.size() && isIssueNameChar(text[end])) ++end;
  // What follows the name decides: "color : red" counts as a parameter line, "color red" does not.
  return base::trimStart(text.substr(end)).starts_with(":");
}

std::size_t issueIndentation(std::string_view line) {
  const std::string_view rest = base::trimStart(line);
  // The number of UTF-16 units in the stripped prefix, not its width on screen.
  return base::utf16Length(line.substr(0, line.size() - rest.size()));
}

bool isIssueBlankLine(std::string_view line) { return base::trimStart(line).empty(); }

}  // namespace

std::optional<std::string> issueFilePath(const std::optional<std::string>& path,
                                         const std::vector<std::string>& projectFiles,
                                         const std::optional<std::string>& root) {
  if (!path || path->empty()) return std::nullopt;
  const bool hasRoot = root && !root->empty();
  // rfind at position 0 tests for a prefix. With root /p/app, the path /p/app/lib/a.tovik becomes
  // lib/a.tovik, without a look at the project's file list.
  if (hasRoot && path->rfind(*root, 0) == 0) {
    return std::string(withoutLeadingSlashes(std::string_view(*path).substr(root->size())));
  }
  std::vector<std::string> candidates;
  candidates.reserve(projectFiles.size());
  for (const std::string& file : projectFiles) {
    if (hasRoot && file.rfind(*root, 0) == 0) {
      candidates.emplace_back(withoutLeadingSlashes(std::string_view(file).substr(root->size())));
    } else {
      candidates.push_back(file);
    }
  }
  // One leading slash is dropped, because the candidate search puts its own in front.
  const std::string wanted = path->front() == '/' ? path->substr(1) : *path;
  // The name as given goes first and the one with the suffix second, so home can find
  // lib/home.tovik. A first search with several matches also falls through to the second.
  if (std::optional<std::string> found = singleIssueCandidate(candidates, wanted)) return found;
  if (!std::string_view(wanted).ends_with(".tovik")) {
    if (std::optional<std::string> found = singleIssueCandidate(candidates, wanted + ".tovik")) return found;
  }
  return path;
}

std::optional<std::string> projectSource(const std::string& path, const IssueSourceReader& readOpen,
                                         const IssueSourceReader& readFile,
                                         const std::optional<std::string>& root) {
  if (!root || root->empty()) return std::nullopt;
  const std::string absolute = absoluteFrom(path, root);
  if (readOpen) {
    // The test is on the optional, not on the string, so an open document that is empty still wins
    // over the file.
    if (std::optional<std::string> text = readOpen(absolute)) return text;
  }
  return readFile ? readFile(absolute) : std::nullopt;
}

bool frameSawSource(const std::optional<std::string>& current, const std::optional<std::string>& seen) {
  if (!current || !seen) return true;
  return *current == *seen;
}

std::pair<std::optional<std::string>, std::optional<std::int64_t>> locateFrameFinding(
    const std::vector<std::string>& projectFiles, const IssueSourceReader& readSource,
    const std::optional<std::string>& root, const std::optional<std::string>& path,
    const std::optional<std::int64_t>& offset) {
  std::optional<std::string> key = issueFilePath(path, projectFiles, root);
  // Without an offset, a reader or a non-empty text the finding keeps its file and just has no
  // line.
  if (key && offset && readSource) {
    const std::optional<std::string> text = readSource(absoluteFrom(*key, root));
    if (text && !text->empty()) {
      const std::int64_t line = analysis::SourceMap::fromString(*text).locationForOffset(*offset).line;
      return {key, issueOwnerLine(*text, line)};
    }
  }
  return {key, std::nullopt};
}

std::int64_t issueOwnerLine(const std::string& text, std::int64_t line) {
  return issueOwnerLine(base::splitLines(text), line);
}

std::int64_t issueOwnerLine(const std::vector<std::string_view>& lines, std::int64_t line) {
  // A line outside the text comes back as given, not clamped.
  if (line < 0 || line >= std::int64_t(lines.size())) return line;
  std::int64_t index = line;
  // Climbs for as long as the line looks like a parameter. Given the lines "Column", "  gap: 4"
  // and "  color: red", a start at 2 goes to 1, which has the same indentation, then to 0, which
  // is no parameter line, so the result is 0. Blank lines are skipped, and the index falls on each
  // pass, so the loop ends.
  while (index > 0 && isIssueParameterLine(lines[std::size_t(index)])) {
    const std::size_t indentation = issueIndentation(lines[std::size_t(index)]);
    std::int64_t previous = index - 1;
    while (previous > 0 && isIssueBlankLine(lines[std::size_t(previous)])) --previous;
    // A deeper line above is nested in something else, so the climb ends at the current line.
    if (issueIndentation(lines[std::size_t(previous)]) > indentation) break;
    index = previous;
  }
  return index;
}

analysis::TovikIssue runtimeIssue(const std::string& key, std::int64_t line, const std::string& message,
                                  const std::string& wire, const std::optional<std::string>& messageRu,
                                  const std::optional<std::int64_t>& offset) {
  const analysis::DiagnosticSpec* spec = analysis::diagnosticByWire(wire);
  // The fallback is dereferenced below without a test, so renderThrew has to stay in the
  // catalogue.
  if (!spec) spec = analysis::diagnosticByCode(analysis::DiagnosticCode::renderThrew);
  // Start and end are the same point, so the issue marks a place and not a span. A missing offset
  // is stored as 0.
  const analysis::SourceLocation at{static_cast<std::int32_t>(offset.value_or(0)), static_cast<std::int32_t>(line), 0};
  analysis::TovikIssue issue;
  issue.key = key;
  issue.range = {at, at};
  issue.severity = spec->severity;
  issue.code = spec->code;
  issue.message = message;
  issue.messageRu = messageRu;
  issue.origin = analysis::IssueOrigin::runtime;
  return issue;
}

std::vector<analysis::TovikIssue> webWarningIssues(const std::vector<web::CompileWarning>& warnings,
                                                   const std::string& key) {
  std::vector<analysis::TovikIssue> issues;
  for (const web::CompileWarning& warning : warnings) {
    const analysis::DiagnosticSpec* spec = analysis::diagnosticByWire(warning.code);
    const std::string title = spec ? spec->title : webRenderWarningTitle();
    issues.push_back(runtimeIssue(key, 0, warning.message, warning.code, title + ": " + warning.message));
  }
  return issues;
}

}  // namespace tovik::editor
