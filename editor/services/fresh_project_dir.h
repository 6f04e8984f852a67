#pragma once

#include <cstddef>
#include <string>

namespace tovik::editor {

// The most bytes one folder name may have (NAME_MAX of the common file systems).
inline constexpr std::size_t kMaxFolderNameBytes = 255;

// The first free folder among base/name, base/name_2, base/name_3, ..., each name shortened to
// kMaxFolderNameBytes with its counter (a project's name may be longer), created empty so that no
// other caller (in this process or another) can be handed the same one. Throws base::FileError
// when a folder cannot be created for another reason than being taken (a missing base among them).
std::string freshProjectDir(const std::string& base, const std::string& name);

// The same first free candidate, only looked up: nothing is created, so a folder planned for a
// request the person may still refuse leaves no trace.
std::string plannedProjectDir(const std::string& base, const std::string& name);

}  // namespace tovik::editor
