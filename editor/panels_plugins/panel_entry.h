#pragma once

#include <optional>
#include <string>

#include "language/elements/tovik_element.h"
#include "quillon/panes/pane_entry.h"

namespace tovik::editor {

// One pane of a "PanelLayout", made from one child element. The content takes no part in
// equality, so a layout whose panes only change content keeps its controller and sizes.
struct PanelEntry {
  std::string id;
  language::TovikElementPtr content;
  std::optional<double> pixel, minPixel, maxPixel;
  std::optional<double> fraction, minFraction, maxFraction;
  bool visible = true;
  bool autoHide = false;

  bool operator==(const PanelEntry& o) const {
    return id == o.id && pixel == o.pixel && minPixel == o.minPixel && maxPixel == o.maxPixel &&
           fraction == o.fraction && minFraction == o.minFraction && maxFraction == o.maxFraction &&
           visible == o.visible && autoHide == o.autoHide;
  }

  // The multi-pane entry: pixels when given, else the share (1 when none); bounds likewise.
  quillon::PaneEntry toPaneEntry() const {
    quillon::PaneEntry e{.id = id, .visible = visible, .autoHide = autoHide};
    e.size = pixel ? quillon::PaneSize::pixels(*pixel) : quillon::PaneSize::fraction(fraction.value_or(1));
    if (minPixel)
      e.minSize = quillon::PaneSize::pixels(*minPixel);
    else if (minFraction)
      e.minSize = quillon::PaneSize::fraction(*minFraction);
    if (maxPixel)
      e.maxSize = quillon::PaneSize::pixels(*maxPixel);
    else if (maxFraction)
      e.maxSize = quillon::PaneSize::fraction(*maxFraction);
    return e;
  }
};

}  // namespace tovik::editor
