#pragma once

#include <functional>
#include <memory>
#include <string>

#include "editor/host/editor_host_slots.h"
#include "editor/core/chat/studio_chat_slot.h"
#include "editor/shell/ai_studio/studio_code_pane.h"
#include "editor/shell/ai_studio/studio_markup_loader.h"
#include "editor/shell/ai_studio/studio_platform_section.h"
#include "editor/core/editor_state/editor_state_controller.h"

namespace tovik::analysis {
class BuilderRegistry;
}

namespace tovik::agents {
class AgentInterface;
}

namespace tovik::editor {

class DebugControlServer;
class EditorDiagnosticsServices;
class EditorProjectState;
class StudioParts;
class GitService;
class GuestInspectorBus;
class KeymapController;
class ProjectService;
class StudioBrandKits;
class ThemeLocaleSources;

// What the studio shell ("AiStudio") and its panes use of the editor, handed over by the plug-in
// that registers the element. What is made on first use, or after the shell (the tool service,
// the agent, the debug server, the product window's link), is read through a function.
struct StudioShellServices {
  EditorProjectState* projectState = nullptr;
  ProjectService* projectService = nullptr;
  std::shared_ptr<AnalysisNotifier> lastAnalysis;
  EditorDiagnosticsServices* diagnostics = nullptr;
  ThemeLocaleSources* themeSources = nullptr;
  StudioBrandKits* brandKits = nullptr;
  std::function<GitService&()> gitService;
  std::function<StudioParts*()> studioParts;
  std::function<std::shared_ptr<agents::AgentInterface>()> agent;
  std::function<DebugControlServer*()> debugServer;
  // The open project's vocabulary, else the studio's.
  std::function<std::shared_ptr<const analysis::BuilderRegistry>()> registry;
  std::function<std::shared_ptr<KeymapController>()> keymap;
  std::function<const ProductWindowLink&()> productWindow;
  // The shell lends its state report and inspection bus while it lives.
  std::function<void(StudioShellLink link)> attachShell;
  std::function<void(const GuestInspectorBus* bus)> detachShell;
  // A prompt the studio's route carries.
  std::function<void(const std::string& prompt)> launchPrompt;
  StudioChatPaneFactory chatPaneFactory;
  StudioMarkupLoader loadMarkup;
  StudioCodePaneServices code;
  StudioPreviewPaneServices preview;
  StudioPlatformSectionServices platform;
};

}  // namespace tovik::editor
