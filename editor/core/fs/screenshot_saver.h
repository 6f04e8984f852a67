#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::editor {

// What the save dialog is asked: a suggested file name and, optionally, one accepted file type.
struct SaveDialogRequest {
  std::string suggestedName;
  std::optional<std::string> typeLabel;
  std::optional<std::string> typeExtension;
  std::optional<std::string> typeIdentifier;

  bool operator==(const SaveDialogRequest&) const = default;
};

// The platform's save dialog: the chosen path, or none when the user cancelled.
using SaveDialog = std::function<base::Future<std::optional<std::string>>(SaveDialogRequest)>;
// Starts a program with its arguments (no shell) and answers its exit code; fails when it cannot start.
using ProgramRunner =
    std::function<base::Future<int>(std::string program, std::vector<std::string> arguments)>;

// Asks where to save a PNG image and writes it there atomically, ".png" added when the chosen
// name lacks it. None when cancelled; a write failure reaches the caller.
base::Future<std::optional<std::string>> savePngToDisk(std::vector<std::uint8_t> bytes,
                                                       std::string suggestedName, SaveDialog dialog);
// Asks where another service should save a file; the suggested name's extension is ensured.
base::Future<std::optional<std::string>> chooseSaveLocation(std::string suggestedName, SaveDialog dialog);
// The chosen path with the suggested name's extension appended unless the user typed it, or an
// extension of their own.
std::string withExtensionOf(const std::string& suggestedName, const std::string& chosenPath);
// Shows the file selected in the desktop's file manager (its ShowItems call on the session bus),
// else opens its folder. False when the file is missing or nothing could be started.
base::Future<bool> revealInFileManager(std::string filePath, ProgramRunner run = nullptr);

// The file's "file://" address with every byte outside the unreserved set and "/" escaped.
std::string fileUriOf(const std::string& absolutePath);

}  // namespace tovik::editor
