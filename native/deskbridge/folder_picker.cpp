#include "native/deskbridge/folder_picker.h"

#include "native/deskbridge/child_program.h"

namespace tovik::deskbridge {
namespace {

std::optional<std::string> folderPickerAnswer(const std::optional<ChildOutput>& output) {
  if (!output || output->exitCode != 0) return std::nullopt;
  std::string path = output->standardOutput;
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  if (path.empty()) return std::nullopt;
  return path;
}

}  // namespace

std::optional<std::string> pickDirectory(const std::string& title) {
  if (const auto zenity = findOnPath("zenity")) {
    return folderPickerAnswer(runChildProgram(*zenity, {"--file-selection", "--directory", "--title=" + title}));
  }
  if (const auto kdialog = findOnPath("kdialog")) {
    return folderPickerAnswer(runChildProgram(*kdialog, {"--getexistingdirectory", ".", "--title", title}));
  }
  return std::nullopt;
}

}  // namespace tovik::deskbridge
