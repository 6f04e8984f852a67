#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/async/future.h"

namespace tovik::editor {

// One group of file types an open dialog offers: its label and extensions without the dot.
struct FileChooserFilter {
  std::string label;
  std::vector<std::string> extensions;
};

// What a file dialog is asked for: a folder to open, a file to open, or a path to save a file
// under.
struct FileChooserRequest {
  enum class Kind { folder, save, file };
  Kind kind = Kind::folder;
  std::string title;
  // The file name offered in a save dialog.
  std::string suggestedName;
  std::optional<std::string> startFolder;
  // The types an open dialog offers.
  std::vector<FileChooserFilter> filters;
};

// How the desktop portal answered: a path, the user's cancel, or no portal to ask.
struct PortalChoice {
  enum class Answer { chosen, cancelled, unavailable };
  Answer answer = Answer::unavailable;
  std::optional<std::string> path;
};

// Asks the desktop portal's file chooser (org.freedesktop.portal.FileChooser on the session
// bus) and waits for the user's answer. Blocking: call it off the UI thread.
PortalChoice askFileChooserPortal(const FileChooserRequest& request);

// The local path of a "file://" address with its percent escapes decoded; none for any other
// address or one naming another host.
std::optional<std::string> pathOfFileUri(std::string_view uri);

// The dialog shown when no portal answers; none when the user cancelled.
using FileChooserFallback =
    std::function<base::Future<std::optional<std::string>>(const FileChooserRequest&)>;

// Asks the portal on a worker thread and answers on the UI loop; without a portal, asks the
// fallback. A cancel in the portal's dialog answers none without asking the fallback.
base::Future<std::optional<std::string>> chooseFileWithPortal(FileChooserRequest request,
                                                              FileChooserFallback fallback);

}  // namespace tovik::editor
