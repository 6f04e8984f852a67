#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "quillon/views/view.h"

namespace tovik::editor {

// The views behind the inline value kinds "color", "int", "double", "duration" and "enum": the
// indicator drawn before a literal and the popup that edits it. The code editor view asks
// `buildIndicator` for each gap of `affordanceGapCols` and `buildEditor` for its open affordance,
// wiring apply to `applyAffordance`, preview to `previewAffordance` and cancel to
// `dismissAffordanceEditor`, and shows the popup in an `AffordanceEditorLayer`.
class AffordanceEditors {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  using ColorCallback = std::function<void(std::uint32_t argb)>;
  // Makes the studio's colour picker at a start colour; it reports every change and the final
  // colour. The shell installs it.
  using ColorPickerBuilder = std::function<quillon::ViewRef(std::uint32_t start, ColorCallback onChanged,
                                                            ColorCallback onDone, std::function<void()> onCancel)>;

  ColorPickerBuilder colorPicker;

  // The colour swatch for "color"; null for every other kind.
  [[nodiscard]] quillon::ViewRef buildIndicator(const std::string& kind, const std::string& literal, double size) const;
  // The popup of the kind; null for a kind without one, and for "color" while no picker is installed.
  [[nodiscard]] quillon::ViewRef buildEditor(const std::string& kind, TextCallback apply, std::function<void()> cancel,
                                             TextCallback preview, const std::vector<std::string>& allowedValues,
                                             const std::string& literal) const;
};

}  // namespace tovik::editor
