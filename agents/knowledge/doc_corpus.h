#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovik::agents {

// A body of markdown documents addressed by "/"-separated paths relative to the corpus.
class DocCorpus {
 public:
  virtual ~DocCorpus() = default;
  // Every document's path, without duplicates, in UTF-16 code unit order.
  virtual std::vector<std::string> documents() const = 0;
  // The document's whole text; none when the corpus has no document at `path`.
  virtual std::optional<std::string> read(const std::string& path) const = 0;
};

// A packed corpus whose text could not be read.
class PackedCorpusError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InMemoryDocCorpus final : public DocCorpus {
 public:
  explicit InMemoryDocCorpus(std::map<std::string, std::string> documents)
      : documents_(std::move(documents)) {}
  // A JSON object from path to text. Throws base::JsonParseError or PackedCorpusError.
  static std::shared_ptr<InMemoryDocCorpus> fromPacked(const std::string& text);

  std::vector<std::string> documents() const override;
  std::optional<std::string> read(const std::string& path) const override;

 private:
  std::map<std::string, std::string> documents_;
};

// Sorts paths by UTF-16 code units and drops duplicates.
void sortDocumentPaths(std::vector<std::string>& paths);

}  // namespace tovik::agents
