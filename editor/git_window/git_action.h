#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovik::editor {

class GitSession;

// One picture of a gallery the git window opens: its key in the snapshot store and a caption.
struct GitGalleryPicture {
  std::string key;
  std::string caption;
  bool operator==(const GitGalleryPicture&) const = default;
};

struct GitGallery {
  std::vector<GitGalleryPicture> pictures;
  int start = 0;
  bool operator==(const GitGallery&) const = default;
};

// What the host of a "git:" action does outside the session; any hook may be unset but openFile.
struct GitActionHooks {
  std::function<void(const std::string& path, std::optional<int> line)> openFile;
  std::function<void()> onClose;
  std::function<void(const std::string& text)> onCopy;
  std::function<void(const std::string& url)> onOpenUrl;
  std::function<void()> onOpenWindow;
  std::function<void()> onOpenWindowAt;
  std::function<void(const std::string& key)> onShowImage;
  std::function<void(const GitGallery& gallery)> onShowGallery;
};

// Carries out one "git:verb[:argument]" action of the git window or the header: starts the
// session's operation without waiting for it. False for a text it does not handle.
bool handleGitAction(GitSession& session, const std::string& action, const GitActionHooks& hooks);

// "start:[[key, caption?], …]": the pictures with a key and the start index among them.
std::optional<GitGallery> parseGalleryArgument(const std::string& argument);

// A JSON array's items as texts (null as ""); nothing for absent text, non-JSON or a non-array.
std::optional<std::vector<std::string>> gitActionJsonList(const std::optional<std::string>& text);

}  // namespace tovik::editor
