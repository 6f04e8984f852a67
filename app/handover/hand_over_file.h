#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "quillon/foundation/geometry.h"
#include "render/components/navigator/tovik_file_request.h"

namespace quillon {
struct PlatformViewMetrics;
}

namespace tovik::app {

// Hands a document's file to the user: an address is opened with the desktop's URL launcher
// (http, https and mailto only), bytes are written into a fresh private folder (mode 0700) of
// this process in the user's cache and offered to the desktop, which stands in for a share
// sheet. Both run the launcher with an argument vector that no shell sees. The bytes and name
// come from a document, which a cloned project can carry, so what would launch a program when
// the desktop opens it (a launcher, a script, an executable) is refused, and no file is ever
// made executable. A failure to start the launcher for an address reaches the caller; failures
// and refusals with bytes are printed and the hand-over completes.
class FileHandOver {
 public:
  static base::Future<void> handOverFile(render::TovikFileRequest request);

  // The name the bytes are written under: the last segment of `name`, with control characters,
  // quotes and shell or path punctuation replaced by "_" and leading dots and dashes dropped, at
  // most 120 bytes; "file" when nothing is left.
  static std::string fileNameFor(const std::string& name);
  // Why a file of this name and content would launch a program when opened, or empty: the
  // extensions .desktop, .sh, .py, .jar, .AppImage and .exe, and contents that start with "#!".
  static std::string launchingKind(const std::string& fileName, const std::vector<std::uint8_t>& bytes);
  // Where a share sheet is anchored: the 1 × 1 rectangle at the middle of the first view in
  // logical pixels (400 × 800 without one). The desktop launcher places itself and needs none.
  static quillon::Rect anchorFor(const quillon::PlatformViewMetrics* firstView);
  // The app host's hand-over folder (mode 0700) below $XDG_CACHE_HOME/tovik (or ~/.cache/tovik),
  // made on first use and removed with the host, at exit for the program's.
  static const std::string& folder();
};

// The hook the renderer's file controller calls.
inline base::Future<void> handOverFile(render::TovikFileRequest request) {
  return FileHandOver::handOverFile(std::move(request));
}

}  // namespace tovik::app
