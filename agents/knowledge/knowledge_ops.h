#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "agents/knowledge/doc_corpus.h"
#include "agents/knowledge/served_ledger.h"

namespace tovik::agents {

struct ReadOk {
  std::string document;
  std::optional<std::string> section;
  std::string text;
  bool operator==(const ReadOk&) const = default;
};

struct ReadFailed {
  std::string message;
  bool operator==(const ReadFailed&) const = default;
};

using ReadResult = std::variant<ReadOk, ReadFailed>;

struct GrepHit {
  std::string document;
  int line = 0;  // from 1
  std::optional<std::string> section;
  std::string text;
  bool operator==(const GrepHit&) const = default;
};

// The three ways a model sees a corpus during one question; everything shown is recorded in
// the question's ledger. Bad input gives failed reads, never exceptions; corpus errors pass on.
class KnowledgeOps {
 public:
  explicit KnowledgeOps(std::shared_ptr<const DocCorpus> corpus) : corpus_(std::move(corpus)) {}

  std::vector<DocumentOutline> outline() const;
  // `link` is a document path or a link as a document writes it, optionally with "#anchor";
  // `from` is the document it was written in; `section` wins over the anchor.
  ReadResult read(const std::string& link, const std::optional<std::string>& from = std::nullopt,
                  const std::optional<std::string>& section = std::nullopt);
  std::vector<GrepHit> grep(const std::string& query, int limit);

  const DocCorpus& corpus() const { return *corpus_; }
  const ServedLedger& ledger() const { return ledger_; }

 private:
  std::shared_ptr<const DocCorpus> corpus_;
  ServedLedger ledger_;
};

// A link's path resolved against the document it was written in; none when it leaves the corpus.
std::optional<std::string> resolveDocLink(const std::string& path, const std::optional<std::string>& from);

}  // namespace tovik::agents
