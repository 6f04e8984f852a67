#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quillon {
class BinaryMessenger;
}

namespace tovik::editor {

// The studio window's title, which names the open project. It is set through the window
// channel's "setTitle"; a window side that does not answer it is ignored.
class EditorWindowTitle {
 public:
  explicit EditorWindowTitle(std::shared_ptr<quillon::BinaryMessenger> messenger);

  // Nothing in the guest preview process.
  void update(const std::optional<std::string>& projectPath) const;

  // The title of a window without a project.
  static constexpr const char* kBareTitle = "TOVIK";

  // The bare title without a project; else the bare title, ": " and the project folder with the
  // home folder written as "~".
  static std::string titleFor(const std::optional<std::string>& projectPath,
                              const std::optional<std::string>& home);
  // `path` with the home folder at its start written as "~"; unchanged outside it.
  static std::string abbreviateHomePath(const std::string& path, const std::optional<std::string>& home);

 private:
  std::shared_ptr<quillon::BinaryMessenger> messenger_;
};

}  // namespace tovik::editor
