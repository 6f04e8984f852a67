/*
 * Trims the text typed in a name dialog, runs it through fileTreeNameError and returns either the
 * name or the error.
 */
#include "editor/widgets/file_tree/file_tree_dialogs.h"
#include "editor/widgets/file_tree/file_tree_path_guard.h"

namespace tovik::editor {
namespace {

std::string trimFileTreeName(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::optional<std::pair<std::size_t, std::size_t>> fileNameInitialSelection(const std::string& value) {
  if (value.empty()) return std::nullopt;
  const std::size_t dot = value.rfind('.');
  // "main.cpp" selects 0 to 4 and leaves the extension alone; the leading dot of ".gitignore"
  // starts no extension, so the whole name is selected.
  if (dot != std::string::npos && dot > 0) return std::make_pair(std::size_t(0), dot);
  return std::make_pair(std::size_t(0), value.size());
}

FileNameSubmission submitFileName(const std::string& text, const FileTreeTexts& texts) {
  const std::string name = trimFileTreeName(text);
  if (auto error = fileTreeNameError(name, texts)) return {std::nullopt, error};
  return {name, std::nullopt};
}

FileNameSubmission submitConflictName(const std::string& text, const FileTreeTexts& texts) {
  const std::string name = trimFileTreeName(text);
  // Blank input gives neither a name nor an error here, while submitFileName reports nameEmpty.
  if (name.empty()) return {};
  return submitFileName(name, texts);
}

}  // namespace tovik::editor
