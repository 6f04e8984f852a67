#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/core/fs/screenshot_saver.h"
#include "quillon/foundation/geometry.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

// One picture of the viewer: its encoded bytes, a caption and the name it is saved under.
struct GalleryImage {
  std::vector<std::uint8_t> bytes;
  std::string title;
  std::string saveName;
};

// The full-window picture viewer: one picture at a time, fitted to the window, stepped with the
// arrow buttons or keys, closed with Escape, the close button or a tap beside the picture; saved
// as PNG through `save` when one is given. Pictures without bytes are left out; completes when
// the viewer closes (at once when nothing is left to show).
base::Future<void> showImageGallery(quillon::BuildContext& context, std::vector<GalleryImage> pictures,
                                    int initialIndex, SaveDialog save = nullptr);
// One picture without a caption, saved as "tovik-screenshot.png"; nothing without bytes.
base::Future<void> showChatImageViewer(quillon::BuildContext& context,
                                       std::optional<std::vector<std::uint8_t>> bytes,
                                       SaveDialog save = nullptr);

// A viewer's snack bar after saving `bytes` as PNG under `name` through `save`: where it was
// saved, or why it was not; none when the person cancelled.
base::Future<std::optional<std::string>> savedPictureNote(std::vector<std::uint8_t> bytes, std::string name,
                                                          SaveDialog save,
                                                          std::shared_ptr<const editor_ui::EditorLocalizations> texts);

// Where a picture of `picture` pixels stands in `area`: scaled to fit, larger or smaller, and
// centred; the whole area while the size is not known or a side is 0.
quillon::Rect galleryImageRect(quillon::Size area, std::optional<quillon::Size> picture);
// The caption under a picture: its title and, among several pictures, "n / count", joined by
// "  ·  "; empty when there is neither.
std::string galleryCaption(const std::string& title, int index, int count);

}  // namespace tovik::editor
