#pragma once

// One documentation question's tools: the outline of the documents, a literal search, reading
// sections, and the two ways to finish (an answer whose every statement quotes a section read
// under this question, or a record that the documentation does not cover it).

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

struct DocCorpusDocument {
  // Relative, with "/": "guide/charts.md".
  std::string path;
  std::string text;
};
using DocCorpus = std::vector<DocCorpusDocument>;

enum class KnowledgeMode { search, solve };

struct DocumentationReply {
  std::string text;
  bool isError = false;
};

class DocumentationQuestion {
 public:
  DocumentationQuestion(std::shared_ptr<const DocCorpus> corpus, KnowledgeMode mode);
  // The tools in order (answer, grep, not_found, outline, read), each {"name", "description",
  // "inputSchema"} with its short name.
  static base::Json toolDefinitions();
  // A short name of toolDefinitions; another name is an error reply.
  DocumentationReply call(const std::string& tool, const base::Json& args);
  // An answer was accepted or the question recorded as not covered.
  [[nodiscard]] bool isFinished() const { return finished_; }

 private:
  struct Section {
    std::string document;
    std::string title;
    std::string anchor;
    int line = 0;
    std::string text;
  };
  DocumentationReply outline() const;
  DocumentationReply grep(const base::Json& args) const;
  DocumentationReply read(const base::Json& args);
  DocumentationReply answer(const base::Json& args);
  DocumentationReply notFound(const base::Json& args);
  std::vector<const Section*> lookUp(std::string target, const std::string& section, const std::string& from,
                                     std::string& problem) const;

  std::vector<Section> sections_;
  std::vector<std::string> documents_;
  KnowledgeMode mode_;
  std::set<std::pair<std::string, std::string>> read_;
  bool finished_ = false;
};

}  // namespace tovik::agent_tools
