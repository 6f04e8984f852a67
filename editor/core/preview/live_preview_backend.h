#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "editor/core/preview/backend_capabilities.h"
#include "editor/core/preview/preview_overrides.h"

namespace tovik::editor {

struct PreviewTree;

// A point in logical pixels of the rendered screen.
struct PreviewPoint {
  double x = 0;
  double y = 0;
};

// One way of rendering the previewed document (the guest engine, the website).
class LivePreviewBackend {
 public:
  virtual ~LivePreviewBackend() = default;

  // Renders the entry document with unsaved texts (by file path) in place of the files.
  virtual base::Future<void> render(std::string entryPath, PreviewOverrides overrides) = 0;
  virtual base::Future<void> reload() = 0;
  virtual base::Future<void> setVariable(const std::string& name, const base::Json& value) = 0;
  virtual base::Future<void> setEnvironment(double width) = 0;
  virtual base::Future<void> setAppearance(const std::string& brightness,
                                           const std::optional<std::string>& locale) = 0;
  virtual base::Future<void> highlightElement(const std::string& elementId) = 0;
  virtual base::Future<void> clearHighlight() = 0;
  virtual base::Future<void> setSelectMode(bool enabled) = 0;
  virtual base::Future<PreviewTree> inspectTree() = 0;
  // Screen facts of the rendered screen, or none.
  virtual base::Future<std::optional<base::Json>> inspectScreen() = 0;
  // PNG bytes, or none.
  virtual base::Future<std::optional<std::vector<std::uint8_t>>> screenshot(double pixelRatio) = 0;
  virtual base::Future<void> commitSelection(PreviewPoint point) = 0;
  virtual base::Future<void> navigate(const std::string& route) = 0;
  virtual BackendCapabilities capabilities() const = 0;
};

}  // namespace tovik::editor
