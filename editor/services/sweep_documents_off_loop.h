#pragma once

// A sweep's documents as loadProjectContents gives them, with the walk of the tree and the reads
// of the files on workers: on a project of tens of thousands of files either would hold the loop
// for a good part of a second. The loop only takes the editor's own texts, which are its state.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "agent_tools/mcp/project_content.h"
#include "base/async/future.h"

namespace tovik::agent_tools {
class TovikContentProvider;
}

namespace tovik::editor {

// The texts of an earlier sweep that still hold: each document of `previous` whose key is not in
// `reread` has not changed on the disk since.
struct SweptTexts {
  std::shared_ptr<const agent_tools::ProjectDocuments> previous;
  std::set<std::string> reread;
};

// `listTreeAway` is the provider's tree as work for a worker; without it the provider's tree is
// taken on the loop, as loadProjectContents takes it. A document the editor holds no text of is
// read from the disk unless `kept` has its text.
base::Future<agent_tools::ProjectDocuments> loadSweptDocuments(
    std::shared_ptr<agent_tools::TovikContentProvider> provider,
    std::function<std::vector<std::string>()> listTreeAway, std::string root, SweptTexts kept = {});

}  // namespace tovik::editor
