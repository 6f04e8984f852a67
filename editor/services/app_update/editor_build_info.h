#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovik::editor {

// The running build as the studio's build panel describes it.
struct EditorBuildInfo {
  std::string channel;
  // The build number of the build settings, as text.
  std::optional<std::string> build;
  // The installed revision of the studio's interface project.
  std::optional<std::int64_t> revision;
  // The interface is read from a development checkout, not the installed one.
  bool devCheckout = false;

  // The revision only when no development checkout is active and the content runtime is attached.
  static EditorBuildInfo read();
};

}  // namespace tovik::editor
