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

  // "Tovik Studio" without a project; else the project folder, the home folder written as "~",
  // then " — Tovik Studio".
  static std::string titleFor(const std::optional<std::string>& projectPath,
                              const std::optional<std::string>& home);

 private:
  std::shared_ptr<quillon::BinaryMessenger> messenger_;
};

}  // namespace tovik::editor
