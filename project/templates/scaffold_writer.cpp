/*
 * Writes a plan to disk in two phases: first the paths and the target folder are checked, then
 * folders and files are created. A refusal in the first phase therefore comes before this code
 * creates anything. A failure in the second phase is not rolled back, so files already written
 * stay.
 */
#include "project/templates/scaffold_writer.h"

#include <cerrno>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "project/templates/scaffold_path.h"

namespace tovik::project {
namespace {

constexpr const char* kOperation = "write scaffold";

void checkPathText(const std::string& relative) {
  if (!isSafeScaffoldPath(relative)) {
    throw base::FileError(kOperation, relative, EACCES,
                          "the path must be relative, without \"..\", backslashes or a drive letter");
  }
}

}  // namespace

void writeScaffoldPlan(const ScaffoldPlan& plan, const std::string& projectFolder) {
  for (const auto& file : plan.files) checkPathText(file.path);
  // In a folder that already exists, a link may lead out; resolving throws for such a path.
  if (base::isDirectory(projectFolder)) {
    // Called only for its exception; the resolved path is dropped because nothing may be written
    // yet.
    for (const auto& file : plan.files) (void)base::resolveInsideRoot(projectFolder, file.path);
  }
  const std::string manifestPath = base::joinPath(projectFolder, "project.json");
  // The link is tested separately so that a project.json link whose target is gone also counts as
  // a project.
  if (base::pathExists(manifestPath) || base::isSymlink(manifestPath)) {
    throw base::FileError(kOperation, manifestPath, EEXIST, "the folder already holds a project");
  }

  base::makeDirectories(projectFolder);
  for (const auto& folder : plan.directories()) {
    // Resolved here even after the first pass, since that pass is skipped when the project folder
    // did not exist yet.
    base::makeDirectories(base::resolveInsideRoot(projectFolder, folder));
  }
  for (const auto& file : plan.files) {
    const std::string target = base::resolveInsideRoot(projectFolder, file.path);
    if (file.bytes) {
      // The view carries its length, so zero bytes inside a binary file do not cut it short.
      base::writeFileAtomically(
          target, std::string_view(reinterpret_cast<const char*>(file.bytes->data()), file.bytes->size()));
    } else {
      base::writeFileAtomically(target, file.content);
    }
  }
}

}  // namespace tovik::project
