/*
 * Runs the parser with an observer and builds the result from its records. The observer gets its
 * copy of the map before parsing, because offsets are converted as they arrive.
 */
#include "analysis/parser/analyzing_parser.h"

#include "language/parser/tovik_element_parser.h"

namespace tovik::analysis {

AnalysisResult AnalyzingParser::parse(std::string_view text, AnalyzingObserver* into) {
  SourceMap map = SourceMap::fromString(text);
  AnalyzingObserver own;
  AnalyzingObserver& observer = into != nullptr ? *into : own;
  observer.setSourceMap(map);
  language::TovikRootElementPtr root = language::TovikElementParser::fromString(text, &observer);
  return AnalysisResult(observer.elementSpans, std::move(root), std::move(map), {}, observer.paramLineOwners);
}

}  // namespace tovik::analysis
