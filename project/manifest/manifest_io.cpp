/*
 * Links project.json on disk to the manifest model, by way of text and a JSON object. Reading and
 * the check before overwriting share decodeManifest, so a file that cannot be loaded cannot be
 * replaced either.
 */
#include "project/manifest/manifest_io.h"

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "project/manifest/document_decoding.h"
#include "project/manifest/guarded_write.h"
#include "project/manifest/project_document_read.h"

namespace tovik::project {

ProjectManifest decodeManifest(std::string_view text) {
  return ProjectManifest::fromJson(decodeDocumentObject(text, kManifestFileName));
}

std::string encodeManifestText(const ProjectManifest& manifest) {
  return base::writePrettyJson(manifest.toJson());
}

std::optional<ProjectManifest> readManifestFile(const std::string& projectFolder) {
  const std::string path = base::joinPath(projectFolder, kManifestFileName);
  if (!base::pathExists(path)) return std::nullopt;
  return decodeManifest(readProjectDocumentText(path));
}

void writeManifestFile(const std::string& projectFolder, const ProjectManifest& manifest) {
  // The new text is complete before the existing file is examined. The lambda discards the
  // manifest because only an exception matters to the guard.
  writeOverReadableOnly(base::joinPath(projectFolder, kManifestFileName), encodeManifestText(manifest),
                        kManifestFileName, [](std::string_view text) { (void)decodeManifest(text); });
}

}  // namespace tovik::project
