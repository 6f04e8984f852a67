#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik::analysis {

// What kind of name a rename-or-comment fix renames.
enum class FixSubject { element, parameter, function, macroArgument, nestedParameter };
[[nodiscard]] std::string_view fixSubjectLabel(FixSubject subject);

// What such a fix comments out when no close name exists; `byHand` when it leaves the text alone
// (a parameter on its element's own line: commenting that line out would move the children).
enum class CommentScope { subtree, line, byHand };
[[nodiscard]] std::string_view commentScopeEnglish(CommentScope scope);
[[nodiscard]] std::string_view commentScopeRussian(CommentScope scope);

// The wording of one rename-or-comment fix: the analyzer's messages promise `willDo`, the
// autofix engine records `didDo`, so both say the same thing.
struct FixNarrative {
  FixSubject subject = FixSubject::element;
  std::string name;
  std::optional<std::string> suggestion;
  std::optional<std::string> owner;
  // Used whenever there is no suggestion.
  CommentScope scope = CommentScope::subtree;

  friend bool operator==(const FixNarrative&, const FixNarrative&) = default;

  [[nodiscard]] std::string willDo() const;
  [[nodiscard]] std::string willDoRu() const;
  [[nodiscard]] std::string didDo() const;
};

}  // namespace tovik::analysis
