#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/source/source_map.h"

namespace tovik::language {
struct TovikFnSignature;
}

namespace tovik::analysis {

struct ExpressionCall;

// Checks every function call of a document's text against the expression functions and the
// namespaces: unknown names, unknown methods, argument counts and literal argument kinds.
class ExpressionCallValidator {
 public:
  void validate(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& diagnostics) const;

  // The positional arguments of the call whose "(" is at `open` (a byte index), trimmed; none
  // when the parenthesis never closes.
  [[nodiscard]] static std::optional<std::vector<std::string>> positionalArgs(std::string_view text,
                                                                              std::size_t open);

 private:
  struct Context {
    std::string_view text;
    const SourceMap& map;
    std::vector<Diagnostic>& diagnostics;
    // Nearest names already looked up in this text, by the name (or "receiver.name") called.
    std::unordered_map<std::string, std::optional<std::string>>& suggestions;
  };
  static void checkMemberCall(const Context& context, const ExpressionCall& call);
  static void checkCall(const Context& context, const ExpressionCall& call);
  static void checkArity(const Context& context, const std::string& name,
                         const language::TovikFnSignature& signature, const ExpressionCall& call);
  static void checkArgTypes(const Context& context, const std::string& name,
                            const language::TovikFnSignature& signature,
                            const std::vector<std::string>& arguments, const ExpressionCall& call);
};

}  // namespace tovik::analysis
