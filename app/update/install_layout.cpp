/*
 * Joins the layout's fixed names to a bundle folder and, from those paths, finds where the program
 * sits in an unpacked archive.
 */
#include "app/update/install_layout.h"

#include "base/files/file_system.h"

namespace tovik::app::update {

InstallLayout InstallLayout::linuxDirectory() { return {"tovik_studio", "tovik_updater", "linux-x64"}; }

std::string InstallLayout::executableIn(const std::string& bundle) const { return bundle + "/" + executable; }

std::string InstallLayout::helperIn(const std::string& bundle) const { return bundle + "/" + helper; }

std::optional<std::string> InstallLayout::applicationIn(const std::string& folder) const {
  if (!base::isDirectory(folder)) return std::nullopt;
  // Subfolders are tried before the folder itself: with "stage/app/tovik_studio" present the
  // answer is "stage/app", even if "stage/tovik_studio" exists too.
  for (const base::DirectoryEntry& entry : base::listDirectory(folder)) {
    if (entry.type != base::FileType::directory) continue;
    const std::string candidate = folder + "/" + entry.path;
    if (base::isFile(executableIn(candidate))) return candidate;
  }
  if (base::isFile(executableIn(folder))) return folder;
  return std::nullopt;
}

}  // namespace tovik::app::update
