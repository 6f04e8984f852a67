#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/knowledge/knowledge_records.h"

namespace tovik::agents {

// What one question has shown the model: whole documents and sections, with their texts.
class ServedLedger {
 public:
  void recordDocument(const std::string& document, const std::string& text);
  void recordSection(const std::string& document, const std::string& heading, const std::string& text);
  bool wasServed(const std::string& document, const std::string& heading) const;
  // At most one per (document, section), in the order first recorded.
  const std::vector<KnowledgeSource>& sources() const { return sources_; }

 private:
  void remember(KnowledgeSource source);

  std::set<std::string> documents_;
  std::set<std::string> sections_;
  std::vector<KnowledgeSource> sources_;
};

}  // namespace tovik::agents
