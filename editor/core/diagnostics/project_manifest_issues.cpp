/*
 * Checks project.json in stages that build on each other: reading and parsing, building the
 * manifest, then finding the entry document. The first failure returns at once, so the list holds
 * at most one issue.
 */
#include "editor/core/diagnostics/project_manifest_issues.h"

#include <exception>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "editor/core/diagnostics/editor_finding_texts.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace {

// The range keeps its default, so the issue names the file but no particular place in it.
analysis::TovikIssue manifestIssue(analysis::DiagnosticCode code, std::string message, std::string russian) {
  analysis::TovikIssue issue;
  issue.key = "project.json";
  issue.code = code;
  issue.severity = analysis::DiagnosticSeverity::error;
  issue.message = std::move(message);
  issue.messageRu = std::move(russian);
  return issue;
}

}  // namespace

std::vector<analysis::TovikIssue> projectManifestIssues(const std::string& root) {
  const std::string path = root + "/project.json";
  if (!base::isFile(path)) return {};
  std::optional<base::Json> parsed;
  try {
    parsed = base::tryParseJson(base::readFile(path));
  } catch (const std::exception& error) {
    const FindingMessages messages = manifestUnreadableMessages(error.what());
    return {manifestIssue(analysis::DiagnosticCode::parseError, messages.english, messages.russian)};
  }
  // Valid JSON that is not an object, such as [1], is reported here as well, so fromJson receives
  // only objects.
  if (!parsed || !parsed->is_object()) {
    const FindingMessages messages = manifestNotJsonMessages();
    return {manifestIssue(analysis::DiagnosticCode::parseError, messages.english, messages.russian)};
  }
  project::ProjectManifest manifest;
  try {
    manifest = project::ProjectManifest::fromJson(*parsed);
  } catch (const std::exception& error) {
    // The exception's text fills both language fields.
    return {manifestIssue(analysis::DiagnosticCode::parseError, error.what(), error.what())};
  }
  // The entry is looked up relative to the root, and a manifest without one passes.
  if (manifest.entry && !base::isFile(root + "/" + *manifest.entry)) {
    const FindingMessages messages = manifestEntryMissingMessages(*manifest.entry);
    return {manifestIssue(analysis::DiagnosticCode::importNotFound, messages.english, messages.russian)};
  }
  return {};
}

}  // namespace tovik::editor
