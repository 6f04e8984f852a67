#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/metadata/ordered_table.h"

namespace tovik::language {
class TovikValue;
}

namespace tovik::analysis {

class AnalysisResult;

// Checks the calls of the macros a document declares: arguments the declaration does not
// accept, extra positional arguments, values of another kind than the default, and several
// children, each of which the renderer would drop or misuse without a word.
class MacroCallValidator {
 public:
  void validate(const AnalysisResult& result, std::string_view text,
                std::vector<Diagnostic>& diagnostics) const;

  // What one declaration accepts.
  struct Signature {
    std::vector<std::pair<std::string, const language::TovikValue*>> declared;
    std::vector<std::string> implicit;
    std::size_t positionalCount = 0;

    [[nodiscard]] bool accepts(const std::string& key) const;
    [[nodiscard]] const language::TovikValue* defaultOf(const std::string& key) const;
    [[nodiscard]] std::vector<std::string> candidates() const;
    [[nodiscard]] std::string contract() const;
  };

  [[nodiscard]] static OrderedTable<Signature> declarations(const AnalysisResult& result,
                                                            std::string_view text);
};

}  // namespace tovik::analysis
