/*
 * Adds the model server's folder to a ".gitignore" unless a line already names it; a missing file
 * counts as empty.
 */
#include "agents/local/llm_gitignore.h"

#include "base/files/file_system.h"
#include "base/text/whitespace.h"

namespace tovik::agents {

void ensureLlmGitignored(const std::string& folder) {
  const std::string file = folder + "/.gitignore";
  const std::string text = base::pathExists(file) ? base::readFile(file) : "";
  std::size_t start = 0;
  // "<=" also admits the empty piece after a final line break; the step past `end` then ends the
  // loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (base::trim(std::string_view(text).substr(start, end - start)) == ".tovik/llm/") return;
    start = end + 1;
  }
  // Keeps the new entry off an unfinished last line.
  const std::string separator = !text.empty() && !text.ends_with('\n') ? "\n" : "";
  base::writeFileAtomically(file, text + separator + ".tovik/llm/\n");
}

}  // namespace tovik::agents
