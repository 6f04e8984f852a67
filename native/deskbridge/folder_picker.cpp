/*
 * Shows a desktop dialog by running zenity or kdialog and reads the chosen paths from its standard
 * output. kdialog is tried only when zenity is not on PATH, so cancelling zenity does not open a
 * second dialog. Both pickers block until the dialog program exits, and a nonzero exit counts as
 * no choice.
 */
#include "native/deskbridge/folder_picker.h"

#include "native/deskbridge/child_program.h"

namespace tovik::deskbridge {
namespace {

// Only line breaks at the end are removed, so spaces that belong to the folder's name are kept.
std::optional<std::string> folderPickerAnswer(const std::optional<ChildOutput>& output) {
  if (!output || output->exitCode != 0) return std::nullopt;
  std::string path = output->standardOutput;
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  if (path.empty()) return std::nullopt;
  return path;
}

std::vector<std::string> fileListAnswer(const std::optional<ChildOutput>& output) {
  std::vector<std::string> paths;
  if (!output || output->exitCode != 0) return paths;
  std::string line;
  // The added newline flushes a last line that has no line break of its own. Empty lines are
  // skipped, so "a\r\nb" gives just a and b.
  for (const char c : output->standardOutput + "\n") {
    if (c != '\n' && c != '\r') {
      line += c;
    } else if (!line.empty()) {
      paths.push_back(line);
      line.clear();
    }
  }
  return paths;
}

}  // namespace

std::vector<std::string> pickFiles(const std::string& title) {
  if (const auto zenity = findOnPath("zenity")) {
    // The separator is a real newline, which puts one path on each line as fileListAnswer expects;
    // zenity's own default is a vertical bar.
    return fileListAnswer(
        runChildProgram(*zenity, {"--file-selection", "--multiple", "--separator=\n", "--title=" + title,
                                  "--file-filter=Images | *.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg",
                                  "--file-filter=All files | *"}));
  }
  if (const auto kdialog = findOnPath("kdialog")) {
    // --separate-output makes kdialog print one path per line, and "." is the folder the dialog
    // starts in.
    return fileListAnswer(runChildProgram(
        *kdialog,
        {"--getopenfilename", ".", "Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg)\nAll files (*)",
         "--multiple", "--separate-output", "--title", title}));
  }
  return {};
}

std::optional<std::string> pickDirectory(const std::string& title) {
  if (const auto zenity = findOnPath("zenity")) {
    return folderPickerAnswer(
        runChildProgram(*zenity, {"--file-selection", "--directory", "--title=" + title}));
  }
  if (const auto kdialog = findOnPath("kdialog")) {
    return folderPickerAnswer(runChildProgram(*kdialog, {"--getexistingdirectory", ".", "--title", title}));
  }
  return std::nullopt;
}

}  // namespace tovik::deskbridge
