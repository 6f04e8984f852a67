#pragma once

#include <memory>
#include <string>
#include <vector>

#include "agents/knowledge/doc_corpus.h"

namespace tovik::agents {

// Several corpora, each seen under its mount folder (or at the top when the mount is empty).
class MergedDocCorpus final : public DocCorpus {
 public:
  struct Member {
    std::shared_ptr<const DocCorpus> corpus;
    std::string mount;
  };

  explicit MergedDocCorpus(std::vector<Member> members) : members_(std::move(members)) {}

  std::vector<std::string> documents() const override;
  // The members are tried in order; an empty mount is tried with the whole path.
  std::optional<std::string> read(const std::string& path) const override;

 private:
  std::vector<Member> members_;
};

}  // namespace tovik::agents
