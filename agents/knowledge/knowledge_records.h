#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agents/knowledge/markdown_outline.h"

namespace tovik::agents {

// How far an answer may go beyond the documentation: search only quotes, solve may add an
// inference of its own.
enum class KnowledgeMode { search, solve };

bool allowsInference(KnowledgeMode mode);
// The traversal's system prompt for the mode.
const std::string& knowledgeSystemPrompt(KnowledgeMode mode);

struct SectionRef {
  std::string heading;
  int level = 1;
  std::vector<DocLink> links;
  bool operator==(const SectionRef&) const = default;
};

struct DocumentOutline {
  std::string document;
  std::vector<SectionRef> sections;
  bool operator==(const DocumentOutline&) const = default;
};

// Something that was shown to the model: a section, or a whole document when section is none.
struct KnowledgeSource {
  std::string document;
  std::optional<std::string> section;
  std::string text;
  bool operator==(const KnowledgeSource&) const = default;
};

struct Citation {
  std::string document;
  std::string section;
  bool operator==(const Citation&) const = default;
};

struct Claim {
  std::string text;
  Citation citation;
  std::string quote;
  bool operator==(const Claim&) const = default;
};

enum class StopReason { answered, tokenCeiling, iterationCeiling, turnEnded };

struct KnowledgeAnswer {
  std::vector<Claim> claims;
  std::string inference;
  StopReason stopReason = StopReason::answered;
  bool operator==(const KnowledgeAnswer&) const = default;
};

struct KnowledgeNotFound {
  std::string reason;
  std::vector<DocumentOutline> searched;
  // Set when the traversal gave up rather than the model reporting not-found.
  std::optional<StopReason> stopReason;
  bool operator==(const KnowledgeNotFound&) const = default;
};

// The result of one question: exactly one of answer and notFound is set.
struct KnowledgeOutcome {
  std::optional<KnowledgeAnswer> answer;
  std::optional<KnowledgeNotFound> notFound;
  // The search did not finish by itself: a not-found then means unknown, not absent.
  bool inconclusive = false;
  std::vector<KnowledgeSource> sources;

  // The sources some claim of the answer cites.
  std::vector<KnowledgeSource> citedSources() const;
};

}  // namespace tovik::agents
