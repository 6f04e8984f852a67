/*
 * Decides whether an attachment counts as an image from its MIME type or its file name, without
 * opening the file.
 */
#include "agents/interface/attachment_ref.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace tovik::agents {

bool AttachmentRef::isImage() const {
  // A MIME type that is present settles it alone: "text/plain" on "a.png" gives false, and the
  // extension is not consulted.
  if (mimeType) return mimeType->starts_with("image/");
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 7> extensions{".png",  ".jpg", ".jpeg", ".gif",
                                                              ".webp", ".bmp", ".svg"};
  return std::any_of(extensions.begin(), extensions.end(),
                     [&lower](std::string_view extension) { return lower.ends_with(extension); });
}

}  // namespace tovik::agents
