/*
 * Turns a template's files, held in memory as pairs of path and content, into the plan of a new
 * project. template.json is read first because later errors quote its id, and it is not copied
 * into the plan. project.json is rewritten so that its configurations carry the project's id,
 * while the other files keep their content. Text files come before binary ones, each group in its
 * given order. Errors leave by exception, so the caller does not receive a partial plan.
 */
#include "project/templates/template_instantiator.h"

#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "project/manifest/document_decoding.h"
#include "project/manifest/format_error.h"
#include "project/manifest/manifest_io.h"
#include "project/templates/project_generator.h"
#include "project/templates/project_template.h"
#include "project/templates/scaffold_path.h"

namespace tovik::project {
namespace {

// Matches only at the start of the path, so "a/.tovik/x" is an ordinary file.
bool isEditorState(std::string_view path) { return path.rfind(".tovik/", 0) == 0; }

std::string quotedId(const ProjectTemplate& projectTemplate) {
  return "Template \"" + projectTemplate.id + "\"";
}

// The writer applies the same test later; doing it here lets the error name the template.
void requireSafePath(const ProjectTemplate& projectTemplate, const std::string& path) {
  if (!isSafeScaffoldPath(path)) {
    throw FormatError(quotedId(projectTemplate) +
                      " has a file path that could lead outside the project: " + path + ".");
  }
}

}  // namespace

std::string TemplateInstantiator::renameConfigurations(std::string_view manifestText,
                                                       std::string_view projectId) {
  const ProjectManifest manifest = decodeManifest(manifestText);
  std::vector<BuildConfiguration> renamed;
  renamed.reserve(manifest.configurations.size());
  for (const auto& configuration : manifest.configurations) {
    // The old name is replaced, not extended: project "blog" with target "site" gives "blog_site".
    // Two configurations with the same target therefore end up with the same name.
    renamed.push_back(configuration.copyWith(
        ProjectGenerator::composeConfigName(std::string(projectId), configuration.target)));
  }
  return ProjectGenerator::encodeManifest(manifest.copyWith(std::move(renamed)));
}

TemplateInstance TemplateInstantiator::instantiate(
    const OrderedEntries<std::vector<std::uint8_t>>& binaryFiles,
    const OrderedEntries<std::string>& textFiles, std::string_view projectId) {
  const std::string* templateText = findEntry(textFiles, "template.json");
  if (templateText == nullptr) throw FormatError("Template is missing template.json.");
  const ProjectTemplate projectTemplate =
      ProjectTemplate::fromJson(decodeDocumentObject(*templateText, "template.json"));
  // Checked ahead of the loop, which would otherwise build a plan without a manifest and raise no
  // error.
  if (findEntry(textFiles, "project.json") == nullptr) {
    throw FormatError(quotedId(projectTemplate) + " is missing project.json.");
  }

  TemplateInstance instance;
  for (const auto& [path, text] : textFiles) {
    // Skipped files bypass the path and packing checks below, as they do not reach the plan.
    if (path == "template.json" || isEditorState(path)) continue;
    requireSafePath(projectTemplate, path);
    // Leading white space is ignored, so a marker after a blank line is found too. The test runs
    // before project.json is decoded, which gives a packed manifest this message instead of a
    // parsing error.
    if (base::trimStart(text).rfind("#packed", 0) == 0) {
      throw FormatError(
          quotedId(projectTemplate) + " ships " + path +
          " packed (#packed). Templates are source; packing belongs to delivery "
          "(deliveryPipeline.shipsAsSource), and a template that reached the wizard packed was sealed "
          "as if it were markup the app renders.");
    }
    // Only the manifest at the template's root is rewritten; a "sub/project.json" is copied as it
    // is.
    const bool isManifest = path == "project.json";
    instance.plan.files.push_back(
        ScaffoldFile::text(path, isManifest ? renameConfigurations(text, projectId) : text));
  }
  for (const auto& [path, bytes] : binaryFiles) {
    if (isEditorState(path)) continue;
    requireSafePath(projectTemplate, path);
    instance.plan.files.push_back(ScaffoldFile::binary(path, bytes));
  }
  return instance;
}

}  // namespace tovik::project
