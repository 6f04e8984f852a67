#pragma once

#include <string>
#include <vector>

#include "agents/knowledge/doc_corpus.h"
#include "agents/knowledge/knowledge_records.h"
#include "agents/knowledge/served_ledger.h"

namespace tovik::agents {

// The problems that keep an answer from being accepted; none accepts it. Every claim must cite a
// section that was served and quote it word for word (white space flattened).
std::vector<std::string> checkGrounding(const KnowledgeAnswer& answer, const DocCorpus& corpus,
                                        const ServedLedger& ledger, KnowledgeMode mode);
// The answer with each citation that names exactly one section stored under that section's heading.
KnowledgeAnswer canonicaliseCitations(const KnowledgeAnswer& answer, const DocCorpus& corpus);

}  // namespace tovik::agents
