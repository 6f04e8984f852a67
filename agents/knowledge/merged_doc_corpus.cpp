/*
 * Shows several corpora as one: documents() puts the mount in front of the members' paths, and
 * read() takes it off again before asking a member.
 */
#include "agents/knowledge/merged_doc_corpus.h"

namespace tovik::agents {

std::vector<std::string> MergedDocCorpus::documents() const {
  std::vector<std::string> paths;
  for (const Member& member : members_) {
    const std::string prefix = member.mount.empty() ? "" : member.mount + "/";
    for (const std::string& path : member.corpus->documents()) paths.push_back(prefix + path);
  }
  sortDocumentPaths(paths);
  return paths;
}

std::optional<std::string> MergedDocCorpus::read(const std::string& path) const {
  for (const Member& member : members_) {
    const std::string prefix = member.mount.empty() ? "" : member.mount + "/";
    if (!path.starts_with(prefix)) continue;
    // A member without the document does not end the search, since a later one may share the
    // prefix.
    if (std::optional<std::string> text = member.corpus->read(path.substr(prefix.size()))) return text;
  }
  return std::nullopt;
}

}  // namespace tovik::agents
