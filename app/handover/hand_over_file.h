#pragma once

#include <string>

#include "base/async/future.h"
#include "quillon/foundation/geometry.h"
#include "render/components/navigator/tovik_file_request.h"

namespace quillon {
struct PlatformViewMetrics;
}

namespace tovik::app {

// Hands a document's file to the user: an address is opened with the desktop's URL launcher
// (http, https and mailto only), bytes are written into a private temporary folder of this
// process and offered to the desktop, which stands in for a share sheet. Both run the launcher
// with an argument vector that no shell sees. A failure to start the launcher for an address
// reaches the caller; failures with bytes are printed and the hand-over completes.
class FileHandOver {
 public:
  // The URL launcher, run with the address or the file as its one argument.
  static inline std::string launcher = "xdg-open";

  static base::Future<void> handOverFile(render::TovikFileRequest request);

  // The name the bytes are written under: the last segment of `name` ("", "." and ".." give "file").
  static std::string fileNameFor(const std::string& name);
  // Where a share sheet is anchored: the 1 × 1 rectangle at the middle of the first view in
  // logical pixels (400 × 800 without one). The desktop launcher places itself and needs none.
  static quillon::Rect anchorFor(const quillon::PlatformViewMetrics* firstView);
  // This process's hand-over folder (mode 0700), made on first use.
  static const std::string& folder();
};

// The hook the renderer's file controller calls.
inline base::Future<void> handOverFile(render::TovikFileRequest request) {
  return FileHandOver::handOverFile(std::move(request));
}

}  // namespace tovik::app
