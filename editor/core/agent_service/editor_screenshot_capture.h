#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/async/future.h"

namespace tovik::agent_tools {
class PreviewSessionHub;
}

namespace tovik::editor {

using PngCapture =
    std::function<base::Future<std::optional<std::vector<std::uint8_t>>>(std::optional<double>)>;

// The studio window as PNG bytes (pixel ratio 2 unless given) with the live preview frozen for
// the capture, so the picture shows one consistent frame; the preview is released in every
// case, and a failed capture passes its error on after the release.
base::Future<std::optional<std::vector<std::uint8_t>>> captureEditorScreenshot(
    const agent_tools::PreviewSessionHub& previews, PngCapture captureWindow,
    std::optional<double> pixelRatio);

}  // namespace tovik::editor
