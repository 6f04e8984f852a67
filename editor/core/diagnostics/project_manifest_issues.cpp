#include "editor/core/diagnostics/project_manifest_issues.h"

#include <exception>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace {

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
    return {manifestIssue(analysis::DiagnosticCode::parseError,
                          std::string("project.json cannot be read: ") + error.what(),
                          std::string("project.json не читается: ") + error.what())};
  }
  if (!parsed || !parsed->is_object())
    return {manifestIssue(analysis::DiagnosticCode::parseError,
                          "project.json is not valid JSON, so the project's entry, theme and languages cannot be read.",
                          "project.json — не корректный JSON, поэтому точка входа, тема и языки проекта не читаются.")};
  project::ProjectManifest manifest;
  try {
    manifest = project::ProjectManifest::fromJson(*parsed);
  } catch (const std::exception& error) {
    return {manifestIssue(analysis::DiagnosticCode::parseError, error.what(), error.what())};
  }
  if (manifest.entry && !base::isFile(root + "/" + *manifest.entry))
    return {manifestIssue(analysis::DiagnosticCode::importNotFound,
                          "The entry document “" + *manifest.entry + "” named in project.json does not exist.",
                          "Документа входа «" + *manifest.entry + "», указанного в project.json, нет.")};
  return {};
}

}  // namespace tovik::editor
