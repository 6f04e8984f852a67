#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tovik::analysis {

// The scanning primitives of the variable rule. Unlike the call scanner, every quoted literal
// is searched for placeholders, and placeholders have no escapes. Offsets are byte indexes.
class VariableScanner {
 public:
  struct Span {
    std::size_t start = 0;
    std::size_t end = 0;
    // The inside of a placeholder rather than a name.
    bool placeholder = false;
  };

  explicit VariableScanner(std::string_view text) : text_(text) {}

  [[nodiscard]] std::size_t skipString(std::size_t quote) const;
  [[nodiscard]] std::size_t skipPlaceholder(std::size_t brace) const;
  // The insides of brace blocks and placeholders, in the order the rule reads them.
  [[nodiscard]] std::vector<Span> expressionSpans() const;
  // The names a span reads (no members, calls, named arguments or assignment targets).
  [[nodiscard]] std::vector<Span> identifiersIn(Span span) const;
  // Dollar reads (the name after "$") and the insides of literal placeholders.
  [[nodiscard]] std::vector<Span> dollarRefs() const;
  [[nodiscard]] std::optional<std::size_t> matchBracket(std::size_t open) const;

  [[nodiscard]] std::set<std::string> declaredNames() const;
  [[nodiscard]] bool isMacroLibrary() const;
  [[nodiscard]] bool hasImportLine() const;

  struct Scope {
    std::size_t start = 0;
    std::size_t end = 0;
  };
  // A name declared once has the span it is visible in; a name declared twice has none.
  [[nodiscard]] std::unordered_map<std::string, Scope> declarationScopes() const;

 private:
  void placeholderSpans(std::size_t quote, std::size_t end, std::vector<Span>& out) const;

  std::string_view text_;
};

}  // namespace tovik::analysis
