#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class EditorProjectState;
class LocalEditorFileSystem;

// The project's files as an indented tree: a tap on a folder opens or closes it (remembered in the
// project state's expanded folders), a tap on a file opens it. The tree follows changes on disk.
class FileTreeWidget : public quillon::StatefulView {
 public:
  static constexpr double kRowHeight = 24;
  static constexpr double kIndent = 14;

  FileTreeWidget(std::optional<std::string> root, std::shared_ptr<LocalEditorFileSystem> fileSystem,
                 EditorProjectState& projectState, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        root(std::move(root)),
        fileSystem(std::move(fileSystem)),
        projectState(&projectState) {}

  std::optional<std::string> root;
  std::shared_ptr<LocalEditorFileSystem> fileSystem;
  EditorProjectState* projectState;
  std::function<void(const std::string& path)> onOpenFile;
  std::function<void(const std::string& path)> onOpenFolder;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "FileTreeWidget"; }
};

}  // namespace tovik::editor
