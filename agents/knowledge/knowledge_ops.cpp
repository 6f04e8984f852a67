/*
 * Gives a model three views of a document corpus: an outline of headings, a read of one document
 * or section, and a literal phrase search. A read splits the link into path and anchor, resolves
 * the path to a corpus document, then narrows to a single section. Successful reads and search
 * hits that fall inside a section are entered in the shared ledger_, while outline is const and
 * records nothing. What the ledger holds is later handed to the grounding check, so a new way of
 * showing text has to record it as well.
 */
#include "agents/knowledge/knowledge_ops.h"

#include "agents/knowledge/knowledge_text.h"
#include "base/text/case_mapping.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

// Keeps empty parts, so n separators give n + 1 parts: "a//b" on '/' becomes "a", "", "b", and an
// empty text gives one empty part. The result therefore has at least one element, which the
// pop_back in resolveDocLink relies on.
std::vector<std::string> splitDocText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Has to run before resolveDocLink, which drops empty segments and would turn "//host/x" into the
// corpus path "host/x".
bool isExternal(const std::string& path) {
  return path.find("://") != std::string::npos || path.starts_with("mailto:") || path.starts_with("//");
}

// The deepest section holding the line: greatest level, first among equals.
const DocSection* deepestSectionAt(const std::vector<DocSection>& sections, int line) {
  const DocSection* best = nullptr;
  for (const DocSection& section : sections) {
    if (line < section.startLine || line > section.endLine) continue;
    // The strict > keeps the earlier section when two have the same level; >= would pick the last
    // one.
    if (!best || section.level > best->level) best = &section;
  }
  return best;
}

}  // namespace

// Worked example: "../api/x.md" written in "guide/intro.md" starts from {guide}, ".." empties it,
// and the result is "api/x.md". With "../../x.md" the second ".." finds nothing left to remove, so
// there is no result. A leading "/" ignores `from` and starts at the corpus root.
std::optional<std::string> resolveDocLink(const std::string& path, const std::optional<std::string>& from) {
  if (path.empty()) return std::nullopt;
  std::vector<std::string> base;
  if (from && !path.starts_with("/")) {
    base = splitDocText(*from, '/');
    // Drops the file name, leaving the directory the link is relative to.
    base.pop_back();
  }
  for (const std::string& segment : splitDocText(path, '/')) {
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (base.empty()) return std::nullopt;
      base.pop_back();
    } else {
      base.push_back(segment);
    }
  }
  if (base.empty()) return std::nullopt;
  return knowledgeJoined(base, "/");
}

std::vector<DocumentOutline> KnowledgeOps::outline() const {
  std::vector<DocumentOutline> outlines;
  for (const std::string& document : corpus_->documents()) {
    const std::optional<std::string> text = corpus_->read(document);
    // A listed document that cannot be read is left out of the outline instead of failing the
    // whole call.
    if (!text) continue;
    DocumentOutline outline{document, {}};
    for (DocSection& section : parseSections(*text)) {
      outline.sections.push_back(
          SectionRef{std::move(section.heading), section.level, std::move(section.links)});
    }
    outlines.push_back(std::move(outline));
  }
  return outlines;
}

ReadResult KnowledgeOps::read(const std::string& link, const std::optional<std::string>& from,
                              const std::optional<std::string>& section) {
  const std::size_t hash = link.find('#');
  // Without a '#', hash is npos and substr takes the whole link.
  const std::string path = link.substr(0, hash);
  const std::optional<std::string> anchor =
      hash == std::string::npos ? std::nullopt : std::optional<std::string>(link.substr(hash + 1));
  if (isExternal(path)) {
    return ReadFailed{knowledgeQuoted(link) +
                      " points outside the corpus. Only documents listed by the outline can be read."};
  }
  const std::optional<std::string> resolved = resolveDocLink(path, from);
  if (!resolved) {
    return ReadFailed{knowledgeQuoted(link) +
                      " escapes the corpus. Only documents listed by the outline can be read."};
  }
  const std::optional<std::string> text = corpus_->read(*resolved);
  if (!text) {
    return ReadFailed{knowledgeQuoted(link) +
                      " is not a document in the corpus. Call the outline to see what is."};
  }
  // An explicit section replaces the anchor even when it is empty, and an empty value means the
  // whole document: "a.md#" reads all of a.md.
  const std::optional<std::string> wanted = section ? section : anchor;
  if (!wanted || wanted->empty()) {
    // Recording happens just before a successful return, so the failed reads above and below leave
    // no trace in the ledger.
    ledger_.recordDocument(*resolved, *text);
    return ReadOk{*resolved, std::nullopt, *text};
  }
  const std::vector<DocSection> sections = parseSections(*text);
  const std::vector<DocSection> found = findSections(sections, *wanted);
  if (found.empty()) {
    std::vector<std::string> headings;
    for (const DocSection& each : sections) headings.push_back(each.heading);
    return ReadFailed{"No section " + knowledgeQuoted(*wanted) + " in " + *resolved + ". It has: " +
                      (headings.empty() ? "(no headings)" : knowledgeJoined(headings, ", ")) + "."};
  }
  // An ambiguous name is refused rather than guessed; the reply lists the joined path of each
  // match so that the next call can be specific.
  if (found.size() > 1) {
    std::vector<std::string> paths;
    for (const DocSection& each : found) paths.push_back(joinedPath(each));
    return ReadFailed{knowledgeQuoted(*wanted) + " names more than one section in " + *resolved +
                      ". Ask for one of: " + knowledgeJoined(paths, ", ") + "."};
  }
  ledger_.recordSection(*resolved, found[0].heading, found[0].text);
  return ReadOk{*resolved, found[0].heading, found[0].text};
}

std::vector<GrepHit> KnowledgeOps::grep(const std::string& query, int limit) {
  const std::string needle = base::toLowerCase(query);
  std::vector<GrepHit> hits;
  // An empty needle would be found in every line.
  if (needle.empty()) return hits;
  for (const std::string& document : corpus_->documents()) {
    const std::optional<std::string> text = corpus_->read(document);
    if (!text) continue;
    const std::vector<DocSection> sections = parseSections(*text);
    const std::vector<std::string> lines = splitDocText(*text, '\n');
    for (std::size_t index = 0; index < lines.size(); ++index) {
      if (base::toLowerCase(lines[index]).find(needle) == std::string::npos) continue;
      const DocSection* section = deepestSectionAt(sections, static_cast<int>(index));
      // The whole section goes into the ledger, although the hit itself shows one trimmed line of
      // it.
      if (section) ledger_.recordSection(document, section->heading, section->text);
      hits.push_back(GrepHit{document, static_cast<int>(index) + 1,
                             section ? std::optional<std::string>(section->heading) : std::nullopt,
                             std::string(base::trim(lines[index]))});
      // The limit counts hits over all documents together, so documents later in the corpus order
      // may not be searched at all.
      if (static_cast<int>(hits.size()) >= limit) return hits;
    }
  }
  return hits;
}

}  // namespace tovik::agents
