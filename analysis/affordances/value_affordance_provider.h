#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/affordances/value_affordance.h"

namespace tovik::analysis {

class AnalysisResult;
class BuilderRegistry;
struct ParamDescriptor;

// The lines [first, end) of a document.
struct AffordanceLines {
  std::int32_t first = 0;
  std::int32_t end = std::numeric_limits<std::int32_t>::max();
};

// Finds literals in a text, without the vocabulary: at least those starting on `lines`.
using UntypedAffordanceDetector = std::function<void(const AnalysisResult& result, std::string_view text,
                                                     AffordanceLines lines, std::vector<ValueAffordance>& out)>;

// The in-place editable literals of a document: typed ones from the parameters the vocabulary
// describes, then untyped ones the detectors find at starts no typed one took.
class ValueAffordanceProvider {
 public:
  ValueAffordanceProvider(std::shared_ptr<const BuilderRegistry> registry,
                          std::vector<UntypedAffordanceDetector> untypedDetectors);

  [[nodiscard]] std::vector<ValueAffordance> detect(const AnalysisResult& result, std::string_view text) const;
  // Those starting on `lines`, looking only at what reaches them: an editor asks for the rows
  // it shows, not for the whole of a large document.
  [[nodiscard]] std::vector<ValueAffordance> detect(const AnalysisResult& result, std::string_view text,
                                                    AffordanceLines lines) const;

 private:
  void detectTyped(const AnalysisResult& result, std::string_view text, AffordanceLines lines,
                   std::vector<ValueAffordance>& out) const;
  [[nodiscard]] static std::optional<std::vector<std::string>> enumOptionsFor(const ParamDescriptor& param);
  [[nodiscard]] static bool isInteractiveLiteral(const std::string& kind, std::string_view value);

  std::shared_ptr<const BuilderRegistry> registry_;
  std::vector<UntypedAffordanceDetector> untypedDetectors_;
};

// Colour literals after any colon of the text: "#" with eight or six hexadecimal digits, or
// "0x" with one to eight. It has no end anchor, so longer runs give their first digits.
void detectColorAffordances(const AnalysisResult& result, std::string_view text, AffordanceLines lines,
                            std::vector<ValueAffordance>& out);

// "color", "int", "double" or "duration" for a value type name (one trailing "?" ignored).
[[nodiscard]] std::optional<std::string> affordanceKindForOrvoType(std::string_view type);

}  // namespace tovik::analysis
