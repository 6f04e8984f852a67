#pragma once

#include <functional>

#include "editor/shell/ai_studio/studio_markup_loader.h"
#include "quillon/views/view.h"

namespace tovik::editor {

class EditorPlatform;
class GitService;
class ProjectBuildsSession;
class VersionHistorySession;
struct PlatformVersionHistorySync;

// What the cloud corner uses: the platform group and the git service, made on first use, the builds
// window's session (none before the platform's builds exist), and the version history's.
struct StudioPlatformSectionServices {
  std::function<EditorPlatform&()> platform;
  std::function<GitService&()> gitService;
  std::function<ProjectBuildsSession*()> projectBuilds;
  const PlatformVersionHistorySync* versionHistorySync = nullptr;
  VersionHistorySession* versionHistory = nullptr;
  StudioMarkupLoader loadMarkup;
};

// The studio's cloud corner over the platform group: everything in the native top bar (`full`),
// only the builds button in the header document's slot. Empty in the guest preview.
quillon::ViewRef studioPlatformSection(const StudioPlatformSectionServices& services, bool full);

}  // namespace tovik::editor
