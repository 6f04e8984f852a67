#pragma once

// The studio's parts on screen as the chat, the debug server and the agent tool service reach
// them: each part registers a typed session while it lives, and a reader finds none once the part
// is gone. The editor's services own one for the whole run.

#include <memory>
#include <string>

#include "agent_tools/studio/code_editor_session.h"
#include "agent_tools/studio/preview_session.h"
#include "editor/core/agent_service/editor_change_count.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

class EditorContentProvider;

class StudioParts {
 public:
  [[nodiscard]] agent_tools::PreviewSessionHub& previews() { return previews_; }
  [[nodiscard]] const agent_tools::PreviewSessionHub& previews() const { return previews_; }
  [[nodiscard]] agent_tools::CodeEditorSessionHub& codeEditors() { return codeEditors_; }
  [[nodiscard]] const agent_tools::CodeEditorSessionHub& codeEditors() const { return codeEditors_; }

  // The project's texts as the code editor holds them, unsaved ones included; none until a code
  // editor offers them. Listeners hear each change of the provider.
  [[nodiscard]] quillon::ValueNotifier<std::shared_ptr<EditorContentProvider>>& openTexts() {
    return openTexts_;
  }
  [[nodiscard]] const std::shared_ptr<EditorContentProvider>& openTextsNow() const {
    return openTexts_.value();
  }

  // The chat's attachment staging folder, whose files the agent tools may add to the project as
  // assets; empty until the chat stages something.
  [[nodiscard]] quillon::ValueNotifier<std::string>& attachmentStaging() { return attachmentStaging_; }

  // Counts the code editor's tab and text changes; views that follow the editor listen to it.
  void notifyEditorChanged() { editorChangeCount_.increment(); }
  [[nodiscard]] EditorChangeCount& editorChangeCount() { return editorChangeCount_; }

 private:
  agent_tools::PreviewSessionHub previews_;
  agent_tools::CodeEditorSessionHub codeEditors_;
  quillon::ValueNotifier<std::shared_ptr<EditorContentProvider>> openTexts_{nullptr};
  quillon::ValueNotifier<std::string> attachmentStaging_{std::string()};
  EditorChangeCount editorChangeCount_;
};

}  // namespace tovik::editor
