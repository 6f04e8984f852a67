#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/knowledge/doc_corpus.h"

namespace tovik::agents {

// The markdown files (".md", any case) under some folders or files of a root folder, read only
// inside the root: an entry that climbs out of it, and a file or folder that leads out through a
// link, are left out. Folder errors pass on; missing entries are not errors.
class FileDocCorpus final : public DocCorpus {
 public:
  // Nothing is cached: every listing walks the folders again.
  FileDocCorpus(std::string root, std::vector<std::string> entries)
      : root_(std::move(root)), entries_(std::move(entries)) {}
  // A corpus of the listing `walk` gave (taken off the loop for a large folder): it is not
  // walked again.
  static std::shared_ptr<FileDocCorpus> listed(std::string root, std::vector<std::string> entries,
                                               std::vector<std::string> documents);
  // The documents of the entries below the root, sorted; touches only the disk, so it may run
  // on any thread.
  static std::vector<std::string> walk(const std::string& root, const std::vector<std::string>& entries);

  std::vector<std::string> documents() const override;
  std::optional<std::string> read(const std::string& path) const override;

 private:
  std::string root_;
  std::vector<std::string> entries_;
  std::optional<std::vector<std::string>> listing_;
};

}  // namespace tovik::agents
