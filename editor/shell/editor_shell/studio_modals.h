#pragma once

#include <memory>

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

// The export dialog: four ways to take the project out of the studio (ZIP, deployment, Figma,
// a hand-off document), starting at ZIP each time. Its action buttons have no operation behind
// them yet. A tap on the dimmed backdrop, the close button or Cancel closes it.
void showStudioExportModal(quillon::BuildContext& context,
                           std::shared_ptr<const editor_ui::EditorLocalizations> texts);
// The skills dialog: the installed skills and a notice that more are coming.
void showStudioSkillsModal(quillon::BuildContext& context,
                           std::shared_ptr<const editor_ui::EditorLocalizations> texts);

}  // namespace tovik::editor
