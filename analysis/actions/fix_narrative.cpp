/*
 * Builds the sentences for one rename-or-comment fix: an English promise, the same promise in
 * Russian, and an English record of the outcome. In all of them a present suggestion decides the
 * wording and the scope is not read; without one, the scope picks the words. The label helpers
 * supply fragments that fit into those sentences.
 */
#include "analysis/actions/fix_narrative.h"

namespace tovik::analysis {

std::string_view fixSubjectLabel(FixSubject subject) {
  switch (subject) {
    case FixSubject::element: return "element";
    case FixSubject::parameter: return "parameter";
    case FixSubject::function: return "function";
    case FixSubject::macroArgument: return "macro argument";
    case FixSubject::nestedParameter: return "nested parameter";
  }
  // Reached only if `subject` holds a value outside the enumerators, since each of them returns
  // above.
  return "element";
}

std::string_view commentScopeEnglish(CommentScope scope) {
  return scope == CommentScope::subtree ? "its subtree" : "the line";
}

// The words are in the accusative, as objects of “закомментирует” in `willDoRu`; another sentence
// may need other forms.
std::string_view commentScopeRussian(CommentScope scope) {
  return scope == CommentScope::subtree ? "поддерево" : "строку";
}

std::string FixNarrative::willDo() const {
  if (suggestion) return "did you mean '" + *suggestion + "'? Fix renames it.";
  if (scope == CommentScope::byHand) {
    return "no close match; remove or rename it by hand — commenting out the element's own line would move "
           "its children.";
  }
  return "no close match; Fix comments out " + std::string(commentScopeEnglish(scope)) + ".";
}

std::string FixNarrative::willDoRu() const {
  if (suggestion) return "возможно, имелось в виду “" + *suggestion + "”? Автопочинка переименует.";
  if (scope == CommentScope::byHand) {
    return "близкого имени нет; удалите или переименуйте его вручную — закомментировать строку самого "
           "элемента значит переместить его детей.";
  }
  return "близкого имени нет; автопочинка закомментирует " + std::string(commentScopeRussian(scope)) + ".";
}

std::string FixNarrative::didDo() const {
  const std::string label(fixSubjectLabel(subject));
  if (suggestion) {
    std::string sentence = "Renamed unknown " + label + " '" + name + "' to '" + *suggestion + "'";
    // The owner is optional: "Renamed unknown parameter 'colr' to 'color'" gains " on 'Text'"
    // before the full stop only when it is set.
    if (owner) sentence += " on '" + *owner + "'";
    return sentence + ".";
  }
  return "No close match for " + label + " '" + name + "' — commented out " + std::string(commentScopeEnglish(scope)) +
         ".";
}

}  // namespace tovik::analysis
