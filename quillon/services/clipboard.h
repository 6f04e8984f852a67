#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quillon {

// The system clipboard (plain text). A window host connects it to the platform's clipboard;
// without one it is a store kept by the toolkit host in scope, so copy and paste still work
// headless.
class Clipboard {
 public:
  struct Platform {
    std::function<void(const std::string&)> setText;
    std::function<std::optional<std::string>()> getText;
  };

  static void setData(const std::string& text);
  // Nothing when the clipboard holds no text.
  static std::optional<std::string> getData();
  // Connects the platform's clipboard; the returned id disconnects it again.
  static int connectPlatform(Platform platform);
  static void disconnectPlatform(int id);
};

// What the clipboard holds for one toolkit host: the connected platform, else its own text.
struct ClipboardState {
  std::optional<std::string> stored;
  std::optional<Clipboard::Platform> platform;
  int platformId = 0;
  int nextId = 1;
};

}  // namespace quillon
