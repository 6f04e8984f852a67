#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/edit_canvas/switcher_pin.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::render {
class TovikAmbientScope;
}

namespace tovik::editor {

inline constexpr int kSnapshotWidth = 390;
inline constexpr int kSnapshotHeight = 844;

struct SnapshotPicture {
  std::vector<std::uint8_t> png;
  // Unpremultiplied RGBA, kSnapshotWidth × kSnapshotHeight.
  std::vector<std::uint8_t> rgba;
};

struct SnapshotRender {
  std::string source;
  std::string path;
  std::optional<ArtboardPin> pin;
  std::optional<language::TovikImportLoader> importLoader;
  // The runtime scope the revision renders in and its ambient scope; none: the studio's defaults.
  std::optional<std::string> scopeKey;
  std::shared_ptr<render::TovikAmbientScope> ambientScope;
};

// Draws one screen with the studio's in-process artboard in a display-less view of its own, which
// the process's frames draw beside the studio's window, at pixel ratio 1 in the dark appearance
// (under the revision's own theme and strings when it has a scope),
// once it has settled (300 ms at most, plus a frame). None when it could not be drawn or a frame
// did not come within 8 s. One render at a time: the view's id is fixed.
base::Future<std::optional<SnapshotPicture>> renderSnapshot(SnapshotRender render);

// PNG bytes of an RGBA picture; empty when encoding failed.
std::vector<std::uint8_t> encodeRgbaPng(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace tovik::editor
