#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "project/manifest/project_manifest.h"

namespace tovik::project {

inline constexpr std::string_view kManifestFileName = "project.json";

// The manifest of a project.json text; fails with a FormatError.
ProjectManifest decodeManifest(std::string_view text);
// Two-space indented JSON and one final line feed.
std::string encodeManifestText(const ProjectManifest& manifest);

// The manifest in the folder, or nullopt when the folder holds no project.json. A file that
// does not read fails (FormatError, or base::FileError when it cannot be opened): a failed
// read is not an empty manifest.
std::optional<ProjectManifest> readManifestFile(const std::string& projectFolder);
// Writes the folder's project.json atomically. An existing file that does not read as a
// manifest is left as it is and OverwriteRefusedError is thrown.
void writeManifestFile(const std::string& projectFolder, const ProjectManifest& manifest);

}  // namespace tovik::project
