/*
 * Checks that an answer rests on documentation that was really read, and rewrites its citations to
 * the headings they resolve to. checkGrounding tests the answer as a whole, then passes each claim
 * to problemOf, which resolves the cited section, asks the ledger whether it was served and
 * searches it for the quote. Problems are worded for whoever wrote the answer, with sections or
 * lines to use instead. canonicaliseCitations resolves sections the same way but does not check
 * quotes.
 */
#include "agents/knowledge/grounding_check.h"

#include <algorithm>
#include <optional>
#include <set>

#include "agents/knowledge/knowledge_text.h"
#include "base/regex/js_regex.h"
#include "base/text/case_mapping.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

// Every run of white space becomes one space; the ends are trimmed.
std::string flatten(std::string_view text) {
  std::string flat;
  bool inBlank = false;
  std::size_t offset = 0;
  while (offset < text.size()) {
    const std::size_t start = offset;
    const char32_t point = base::decodeCodePoint(text, offset);
    if (base::isJsWhitespace(point)) {
      inBlank = true;
      continue;
    }
    // The space is written only when another character follows, so blanks at either end leave
    // nothing: "  a \n b " becomes "a b".
    if (inBlank && !flat.empty()) flat += ' ';
    inBlank = false;
    flat.append(text.substr(start, offset - start));
  }
  return flat;
}

// Gives the distinct lowercase words of a text, split at whatever is neither an ASCII word
// character nor in U+0400 to U+04FF. Words under three UTF-16 units are dropped: "The API is up"
// gives "api" and "the".
std::set<std::string> wordsOf(const std::string& text) {
  static const base::JsRegex separators = base::JsRegex::compile(R"([^\w\u0400-\u04ff]+)");
  std::set<std::string> words;
  for (const std::optional<std::string>& word : separators.split(base::toLowerCase(text))) {
    if (word && base::utf16Length(*word) > 2) words.insert(*word);
  }
  return words;
}

// Picks up to three lines of the section that share the most distinct words with the quote, as a
// hint for correcting it. A quote with no word long enough to compare gives no hint.
std::string closestLines(const std::string& quote, const std::string& sectionText) {
  const std::set<std::string> wanted = wordsOf(quote);
  if (wanted.empty()) return "";
  std::vector<std::pair<int, std::string>> scored;
  std::size_t start = 0;
  // The last line needs no newline after it: `end` becomes the text's size and `start` then passes
  // it, which ends the loop.
  while (start <= sectionText.size()) {
    std::size_t end = sectionText.find('\n', start);
    if (end == std::string::npos) end = sectionText.size();
    const std::string line(base::trim(std::string_view(sectionText).substr(start, end - start)));
    start = end + 1;
    if (line.empty() || line.starts_with("#")) continue;
    int score = 0;
    for (const std::string& word : wordsOf(line)) score += wanted.contains(word) ? 1 : 0;
    scored.emplace_back(score, line);
  }
  // A stable sort keeps lines of equal score in document order. Lines that score 0 stay in, so
  // they can fill the remaining places.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string lines;
  for (std::size_t i = 0; i < scored.size() && i < 3; ++i) {
    if (i > 0) lines += '\n';
    lines += "  " + scored[i].second;
  }
  return lines;
}

// Returns the first problem of a claim, or none when it holds. The order matters: each step relies
// on the one before, and the quote is compared only once a single, served section is known.
std::optional<std::string> problemOf(const Claim& claim, const DocCorpus& corpus,
                                     const ServedLedger& ledger) {
  const std::string label = "Claim " + knowledgeQuoted(claim.text);
  const std::string& document = claim.citation.document;
  const std::string& cited = claim.citation.section;
  const std::optional<std::string> text = corpus.read(document);
  if (!text) return label + " cites " + document + ", which is not a document in the corpus.";
  const std::vector<DocSection> found = findSections(parseSections(*text), cited);
  if (found.empty())
    return label + " cites section " + knowledgeQuoted(cited) + ", which is not in " + document + ".";
  if (found.size() > 1) {
    std::string paths;
    for (std::size_t i = 0; i < found.size(); ++i) paths += (i > 0 ? ", " : "") + joinedPath(found[i]);
    return label + " cites " + knowledgeQuoted(cited) + ", which names more than one section in " + document +
           ". Use one of: " + paths + ".";
  }
  const DocSection& section = found[0];
  // The ledger is asked by the heading that was found, not by the citation's own wording, so
  // sections must be recorded there under their heading.
  if (!ledger.wasServed(document, section.heading)) {
    return label + " cites " + knowledgeQuoted(cited) + " in " + document +
           ", which was not read in this session. Read a section before citing it.";
  }
  const std::string quote = flatten(claim.quote);
  // An empty quote needs its own test, because searching for an empty string succeeds in any text
  // and would accept the claim.
  if (quote.empty())
    return label + " has an empty quote. Quote the sentence in " + knowledgeQuoted(cited) +
           " that carries it.";
  // Both sides are flattened, so a quote may wrap its lines differently, but case and punctuation
  // must still match.
  if (flatten(section.text).find(quote) != std::string::npos) return std::nullopt;
  std::string problem = label + " quotes text that does not appear in " + knowledgeQuoted(cited) + " of " +
                        document + ". The quote must be copied from the section, not paraphrased.";
  const std::string closest = closestLines(claim.quote, section.text);
  if (!closest.empty()) problem += " Lines from that section you can copy:\n" + closest;
  return problem;
}

}  // namespace

std::vector<std::string> checkGrounding(const KnowledgeAnswer& answer, const DocCorpus& corpus,
                                        const ServedLedger& ledger, KnowledgeMode mode) {
  if (!allowsInference(mode) && !base::trim(answer.inference).empty()) {
    return {
        "This is a search answer: it may carry only statements quoted from the documentation. Drop the "
        "reasoning, or ask for solve mode."};
  }
  // Without this test an answer with no claims would leave the problem list empty, which means
  // accepted.
  if (answer.claims.empty()) {
    return {
        "An answer needs at least one claim, each with a citation and a verbatim quote from the section it "
        "cites. If the corpus does not support one, report not-found instead — that is a valid way to "
        "finish."};
  }
  std::vector<std::string> problems;
  for (const Claim& claim : answer.claims) {
    if (std::optional<std::string> problem = problemOf(claim, corpus, ledger))
      problems.push_back(std::move(*problem));
  }
  return problems;
}

KnowledgeAnswer canonicaliseCitations(const KnowledgeAnswer& answer, const DocCorpus& corpus) {
  KnowledgeAnswer copy = answer;
  // The copy is marked answered whatever the loop below finds, so acceptance has to be settled
  // before this call.
  copy.stopReason = StopReason::answered;
  for (Claim& claim : copy.claims) {
    const std::optional<std::string> text = corpus.read(claim.citation.document);
    if (!text) continue;
    const std::vector<DocSection> found = findSections(parseSections(*text), claim.citation.section);
    // A citation that matches no section or several keeps its wording, since no single heading can
    // stand for it.
    if (found.size() == 1) claim.citation.section = found[0].heading;
  }
  return copy;
}

}  // namespace tovik::agents
