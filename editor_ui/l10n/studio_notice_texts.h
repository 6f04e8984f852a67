#pragma once

// The studio's notifications, which are posted outside any view's localisation scope: the agent's
// finish notice and a failed download's title, in the studio's language.

#include <string>

namespace tovik::editor_ui {

class EditorLocalizations;

struct StudioNoticeTexts {
  std::string agentFinished;
  // The title of a failed download: these around the project's name.
  std::string downloadFailedBefore;
  std::string downloadFailedAfter;
};

[[nodiscard]] const StudioNoticeTexts& studioNoticeTexts(const EditorLocalizations& texts);

}  // namespace tovik::editor_ui
