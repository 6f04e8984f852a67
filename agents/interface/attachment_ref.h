#pragma once

#include <optional>
#include <string>

namespace tovik::agents {

// A file attached to a message or to the editor context.
struct AttachmentRef {
  std::string path;
  std::optional<std::string> mimeType;

  // By the MIME type when there is one, else by the path's extension.
  bool isImage() const;
};

}  // namespace tovik::agents
