#pragma once

#include <functional>
#include <string>

#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/design_handoff_samples.h"
#include "project/design/tovik_colors.h"
#include "quillon/views/element.h"

// The design hand-off screen's native views; they keep nothing, the page hands them its choices.
namespace tovik::product_ui::handoff {

using SelectElement = std::function<void(const std::string& id)>;

// The sample landing page on its canvas, each inspectable part outlined by the selection and the
// redlines, a tap selecting it.
quillon::ViewRef canvasPane(const std::string& selected, bool redlines, SelectElement select,
                            const editor_ui::EditorLocalizations& texts, const project::TovikColors& colors);

// The selected element's card, sections and rows, "Copy CSS" and the export footer; the export
// format is chosen through `chooseFormat` ("json" or "spec").
quillon::ViewRef inspectorPanel(const HandoffElement& element, std::function<void()> copyCss,
                                const std::string& exportFormat,
                                std::function<void(const std::string&)> chooseFormat,
                                const editor_ui::EditorLocalizations& texts,
                                const project::TovikColors& colors);

// One row of a section: its swatch, label and value (with its token).
quillon::ViewRef rowView(const HandoffRow& row, const project::TovikColors& colors);

}  // namespace tovik::product_ui::handoff
