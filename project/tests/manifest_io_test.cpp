/*
 * Checks that a manifest written to a folder's project.json reads back equal, and that an
 * undecodable file is neither taken for an empty manifest nor replaced.
 */
#include "project/manifest/manifest_io.h"

#include <gtest/gtest.h>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "project/manifest/format_error.h"
#include "project/manifest/overwrite_refused_error.h"

namespace tovik::project {
namespace {

TEST(ManifestFile, WritesAtomicallyAndReadsBack) {
  base::TempDir folder("manifest-file");
  // A missing file gives nullopt, which keeps it distinct from a broken one, where reading throws.
  EXPECT_EQ(readManifestFile(folder.path()), std::nullopt);

  ProjectManifest manifest;
  manifest.title = "Shop";
  manifest.designWidth = 390;
  writeManifestFile(folder.path(), manifest);
  EXPECT_EQ(base::readTextFile(folder.file("project.json")),
            "{\n  \"title\": \"Shop\",\n  \"designWidth\": 390.0,\n  \"configurations\": []\n}\n");
  EXPECT_EQ(readManifestFile(folder.path()), manifest);

  // Writing over a readable manifest replaces it; no temporary file is left beside it.
  writeManifestFile(folder.path(), manifest.withMinRuntime(2));
  EXPECT_EQ(readManifestFile(folder.path())->minRuntime, 2);
  EXPECT_EQ(base::listDirectory(folder.path()).size(), 1u);
}

TEST(ManifestFile, UnreadableManifestIsNeitherEmptyNorOverwritten) {
  // Three ways to fail: JSON cut off midway, a field of the wrong type, and a root that is not an
  // object.
  for (const char* broken : {"{\"title\": \"Shop\",", "{\"docs\": 5}", "[]"}) {
    base::TempDir folder("manifest-file");
    base::writeFileAtomically(folder.file("project.json"), broken);
    EXPECT_THROW((void)readManifestFile(folder.path()), FormatError) << broken;
    // The writer has to examine the existing file before replacing it, or the user's damaged but
    // repairable text would be lost.
    EXPECT_THROW(writeManifestFile(folder.path(), ProjectManifest{}), OverwriteRefusedError) << broken;
    EXPECT_EQ(base::readTextFile(folder.file("project.json")), broken);
  }
}

}  // namespace
}  // namespace tovik::project
