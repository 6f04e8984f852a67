#pragma once

// The line loop of a parse: reads lines from a reader into a root until the reader's input ends.

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/values/tovik_shared_text.h"

namespace tovik::language {

class TovikContentIterator;
class TovikParseObserver;

// Returns the element the last line left current: where the parent of a next line is looked for.
// `atDocumentStart` when the reader starts at the document's first line (a packed header may
// stand there). A stretch of a document names `joinInto`, the root it will be joined into:
// each time a line goes under `root`, the lines before it are repointed there (see
// TovikRootElement::repointTo), up to `mark`.
TovikElementPtr parseDocumentLines(TovikContentIterator& reader, TovikRootElement& root,
                                   TovikParseObserver* observer, const TovikSharedText& sourcePath,
                                   bool atDocumentStart, TovikRootElement* joinInto = nullptr,
                                   TovikRootElement::RepointMark* mark = nullptr);

}  // namespace tovik::language
