#pragma once

#include <string>
#include <vector>

#include "agents/knowledge/doc_corpus.h"

namespace tovik::agents {

// The markdown files (".md", any case) under some folders or files of a root folder. Nothing is
// cached: every listing walks the folders again. File system errors pass on; missing entries
// are not errors.
class FileDocCorpus final : public DocCorpus {
 public:
  FileDocCorpus(std::string root, std::vector<std::string> entries)
      : root_(std::move(root)), entries_(std::move(entries)) {}

  std::vector<std::string> documents() const override;
  std::optional<std::string> read(const std::string& path) const override;

 private:
  std::string relative(std::string path) const;

  std::string root_;
  std::vector<std::string> entries_;
};

}  // namespace tovik::agents
