/*
 * Holds the system prompts for the two answer modes and picks out which of the shown sources an
 * answer cites. Both prompts are assembled from line lists that share two macro blocks, so wording
 * common to the modes is changed in one place. The rules they announce, such as verbatim quotes
 * and no answer without a citation, are addressed to the model; KnowledgeToolset runs the
 * grounding check when an answer comes in.
 */
#include "agents/knowledge/knowledge_records.h"

#include <algorithm>

namespace tovik::agents {
namespace {

// Writes the newline before each line but the first, so {"a", "", "b"} gives "a", a blank line,
// then "b". The flag is used rather than text.empty(), which would lose the newline after an empty
// first line.
std::string joinLines(std::initializer_list<const char*> lines) {
  std::string text;
  bool first = true;
  for (const char* line : lines) {
    if (!first) text += '\n';
    text += line;
    first = false;
  }
  return text;
}

// Expands to several elements of an initializer list, not to one string. It ends without a comma,
// so the place of use supplies it; a missing comma would silently glue two neighbouring literals
// into one line.
#define TOVIK_READ_THEN_FINISH                                                           \
  "Call outline to see which documents exist and what is in them, and grep to find",     \
      "a phrase. Then read: `read` takes `paths`, so ask for EVERY section you mean to", \
      "look at in ONE call — a section costs milliseconds, a round trip costs a whole",  \
      "turn. Then finish in exactly one of two ways:", ""

// The two leading empty strings leave two blank lines before the block. The last three literals
// have no commas between them, so they form one long line and need their trailing spaces.
#define TOVIK_CODE_AND_RANK                                                                            \
  "", "", "When a section shows code, quote the code. Prose describing what the code does",            \
      "is not a substitute: the reader has to be able to write the thing, not to agree",               \
      "that it can be written.", "", "",                                                               \
      "The project's own documentation outranks a shared library. When both answer, the project's is " \
      "the answer and the library is background: it is their project, and a question about \"this "    \
      "project\" is a question about what they wrote."

}  // namespace

bool allowsInference(KnowledgeMode mode) { return mode == KnowledgeMode::solve; }

const std::string& knowledgeSystemPrompt(KnowledgeMode mode) {
  // Both prompts are built on the first call, whichever mode is asked for, and live until the
  // program ends, so the returned reference stays valid.
  static const std::string search = joinLines({
      "Answer only from the documentation you are given, and only through the tools.",
      "",
      TOVIK_READ_THEN_FINISH,
      "- answer: every statement paired with the document and section it came from and",
      "  a fragment copied out of that section word for word;",
      "- not_found: the documentation does not cover the question.",
      "",
      "These are checked, not merely asked:",
      "- you may cite only a section you have read in this session;",
      "- a quote must appear in that section verbatim; do not paraphrase it;",
      "- an answer with no cited statement is refused. Report not_found instead.",
      TOVIK_CODE_AND_RANK,
      "",
      "Do not answer from memory. Something you know that the documentation does not",
      "say does not belong in the answer, however true it is.",
  });
  // Conclusions are sent to a field of their own, which arrives as KnowledgeAnswer::inference and
  // stays out of the claims.
  static const std::string solve = joinLines({
      "Answer from the documentation you are given, and only through the tools. You",
      "may reason past it, but the reasoning is kept apart from what it rests on.",
      "",
      TOVIK_READ_THEN_FINISH,
      "- answer: every statement paired with the document and section it came from and",
      "  a fragment copied out of that section word for word, plus — in its own field —",
      "  what you conclude on top of them;",
      "- not_found: the documentation gives you nothing to reason from.",
      "",
      "These are checked, not merely asked:",
      "- you may cite only a section you have read in this session;",
      "- a quote must appear in that section verbatim; do not paraphrase it;",
      "- conclusions never go among the cited statements. They are shown to the reader",
      "  as yours, not as the documentation's;",
      "- an answer that is all conclusion and no citation is refused. Report not_found",
      "  instead.",
      TOVIK_CODE_AND_RANK,
      "",
      "Do not present something you know as something the documentation says.",
  });
  return mode == KnowledgeMode::search ? search : solve;
}

#undef TOVIK_READ_THEN_FINISH
#undef TOVIK_CODE_AND_RANK

// Walks the sources rather than the claims, so the result keeps the order of sources and an entry
// cited by several claims is listed once. Without an answer the result is empty.
std::vector<KnowledgeSource> KnowledgeOutcome::citedSources() const {
  std::vector<KnowledgeSource> cited;
  if (!answer) return cited;
  for (const KnowledgeSource& source : sources) {
    // A source without a section stands for the whole document and matches a claim on any of its
    // sections. If a claim cites "Setup" in a.md, the sources a.md and a.md/"Setup" are kept, but
    // a.md/"Usage" is not. The strings are compared exactly.
    const bool citedHere = std::any_of(answer->claims.begin(), answer->claims.end(), [&](const Claim& claim) {
      return claim.citation.document == source.document &&
             (!source.section || *source.section == claim.citation.section);
    });
    if (citedHere) cited.push_back(source);
  }
  return cited;
}

}  // namespace tovik::agents
