#pragma once

// Handing a one-use address of the preview to the person's browser without it standing on any
// command line (which every account can read): the opener and the browser are given a local
// page, readable by the person alone, that leads on to the address. The page lives in a folder
// of its own (mode 0700, an unpredictable name) for as long as the object does.

#include <string>

#include "base/files/temp_dir.h"

namespace tovik::editor {

class WebPreviewHandoff {
 public:
  // Writes the page. Throws FileError when it cannot be written.
  explicit WebPreviewHandoff(const std::string& address);

  // "file://" and the page's path.
  [[nodiscard]] std::string fileUrl() const;

 private:
  base::TempDir folder_;
};

// The text with the characters HTML reads as markup escaped, for an attribute's value or a text.
std::string htmlEscaped(const std::string& text);

// The page that leads a browser on to the address at once, leaving nothing in its history.
std::string webPreviewHandoffPage(const std::string& address);

}  // namespace tovik::editor
