#pragma once

#include <memory>
#include <string>

namespace tovik::agents {
class DocCorpus;
}  // namespace tovik::agents

namespace tovik::agent_tools {

// The project's documentation: the Markdown files under the folders or files its manifest's
// "docs" list names, else under "docs"; none without a project folder. Built anew at each call,
// so it follows the project as it changes.
std::shared_ptr<const agents::DocCorpus> projectDocumentation(const std::string& projectRoot);

// Every Markdown file below `folder`, named relative to it; none when the folder is missing.
std::shared_ptr<const agents::DocCorpus> markdownFolderCorpus(const std::string& folder);

}  // namespace tovik::agent_tools
