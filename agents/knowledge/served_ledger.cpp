/*
 * Remembers which documents and sections were served, in two sets for quick lookup and one list
 * that keeps the texts in order of first recording.
 */
#include "agents/knowledge/served_ledger.h"

#include "base/text/utf8.h"

namespace tovik::agents {
namespace {

// The zero byte keeps pairs apart that would otherwise join to the same key, such as "a" + "bc"
// and "ab" + "c".
std::string sectionKey(const std::string& document, const std::string& heading) {
  return document + '\0' + heading;
}

}  // namespace

void ServedLedger::recordDocument(const std::string& document, const std::string& text) {
  documents_.insert(document);
  remember(KnowledgeSource{document, std::nullopt, text});
}

void ServedLedger::recordSection(const std::string& document, const std::string& heading,
                                 const std::string& text) {
  sections_.insert(sectionKey(document, heading));
  remember(KnowledgeSource{document, heading, text});
}

// A whole document covers whatever heading is asked for in it.
bool ServedLedger::wasServed(const std::string& document, const std::string& heading) const {
  return documents_.contains(document) || sections_.contains(sectionKey(document, heading));
}

void ServedLedger::remember(KnowledgeSource source) {
  for (KnowledgeSource& known : sources_) {
    if (known.document == source.document && known.section == source.section) {
      // The longer text wins, and the entry keeps its place in the list.
      if (base::utf16Length(source.text) > base::utf16Length(known.text)) known.text = std::move(source.text);
      return;
    }
  }
  sources_.push_back(std::move(source));
}

}  // namespace tovik::agents
