#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::editor {

// What the preview panel gives the edit controller: the texts edits start from, the writes
// and the refreshes of what it shows. Files are named as the preview reports them.
class PreviewPanelCallbacks {
 public:
  virtual ~PreviewPanelCallbacks() = default;

  // The open project's folder; edits of files that resolve outside it are refused.
  [[nodiscard]] virtual std::optional<std::string> projectFolder() const = 0;
  // The text to edit: the panel's current text for the previewed document, else the file.
  virtual base::Future<std::optional<std::string>> baseContent(const std::string& file) = 0;
  // Writes the whole text (atomically); gives the error text of a failed write.
  virtual base::Future<std::optional<std::string>> writeFile(const std::string& file, const std::string& text) = 0;
  virtual void refreshAfterWrite(const std::optional<std::string>& artboardId, const std::string& file,
                                 bool fromHistory, const std::string& text) = 0;
  virtual void previewTransient(const std::optional<std::string>& artboardId, const std::string& file,
                                const std::string& text) = 0;
  virtual void clearTransient(const std::optional<std::string>& artboardId) = 0;
};

}  // namespace tovik::editor
