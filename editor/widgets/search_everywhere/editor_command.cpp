/*
 * Builds the fixed command list of quick open, tying each label and key hint to a call into the
 * host. The host's callbacks are looked up when a command runs, and a command whose callback is
 * empty does nothing.
 */
#include "editor/widgets/search_everywhere/editor_command.h"

#include <memory>

namespace tovik::editor {

std::vector<EditorCommand> editorCommands(EditorCommandHost host) {
  auto shared = std::make_shared<EditorCommandHost>(std::move(host));
  // The actions hold one shared host between them, so the returned commands can be copied freely
  // and outlive this call.
  auto run = [shared](std::string name) {
    return [shared, name = std::move(name)] {
      if (shared->executeCommand) shared->executeCommand(name);
    };
  };
  return {
      {"Toggle Comment", "\u2318/", run("toggleComment")},
      {"Delete Line", "\u2318Y", run("deleteLine")},
      {"Duplicate Line", "\u2318D", run("duplicateLine")},
      {"Indent", "Tab", run("indentLines")},
      {"Dedent", "\u21e7Tab", run("dedentLines")},
      {"Find", "\u2318F", run("openSearch")},
      {"Find & Replace", "\u2318H", run("openReplace")},
      {"Find in Files", "\u2318\u21e7F", run("findInFiles")},
      {"Save", "\u2318S", run("save")},
      {"Toggle Chat", "\u2318J", run("toggleChat")},
      {"Open Folder", "\u2318O",
       [shared] {
         if (shared->openFolder) shared->openFolder();
       }},
      {"Close Tab", "\u2318W",
       [shared] {
         if (shared->closeCurrentTab) shared->closeCurrentTab();
       }},
  };
}

}  // namespace tovik::editor
