#pragma once

#include <memory>
#include <string>

namespace tovik::editor {

// Whether a text is one the guest can parse: UTF-8 without NUL bytes. The last text found so is
// remembered (not kept alive): a later text is read only where it differs from it, so a letter
// typed into a large document costs the letter's bytes, not the document's.
class PreviewableTextCheck {
 public:
  [[nodiscard]] bool operator()(const std::shared_ptr<const std::string>& text);

 private:
  std::weak_ptr<const std::string> last_;
};

// The whole text read: UTF-8 without NUL bytes.
[[nodiscard]] bool previewableText(std::string_view text);

}  // namespace tovik::editor
