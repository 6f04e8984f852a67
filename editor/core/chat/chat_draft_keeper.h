#pragma once

#include <map>
#include <string>

namespace tovik::editor {

// The studio chat's unsent text, by project: the chat pane ends with the studio screen (a visit
// home, another screen), and the text it held is there again when the studio shows that project.
class ChatDraftKeeper {
 public:
  // The text kept for the project; empty when none.
  std::string draftOf(const std::string& project) const;
  // An empty text keeps nothing for the project.
  void keep(const std::string& project, const std::string& text);

 private:
  std::map<std::string, std::string> drafts_;
};

}  // namespace tovik::editor
