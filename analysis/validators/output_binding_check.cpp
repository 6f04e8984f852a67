/*
 * Decides whether the value given to an element's output can be written into, and reports an error
 * when it plainly cannot. isOutputBinding is the strict test, while validateOutputBinding is more
 * lenient and speaks up just for certain literals. Findings are appended to the caller's result.
 */
#include "analysis/validators/output_binding_check.h"

#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::analysis {

namespace {

// What the parse leaves of a reference or an expression it could not resolve.
bool isUnresolvedReference(const language::TovikValue& bound) {
  // Only the first character counts: "$name" and "{a}" are unresolved, "cost $5" is not.
  if (!bound.isText()) return false;
  const std::string& text = bound.asText();
  return text.starts_with('$') || text.starts_with('{');
}

// A value kind missing from this list is passed over in silence by validateOutputBinding.
bool isLiteral(const language::TovikValue& bound) {
  return bound.isText() || bound.isNumber() || bound.isBool() || bound.isList() || bound.isMap() ||
         bound.isDuration();
}

}  // namespace

bool isOutputBinding(const language::TovikValue& bound) {
  return bound.isNone() || bound.objectPtr<language::TovikSubscribeVariable>() != nullptr;
}

std::string outputBindingMessage(const std::string& element, const std::string& output,
                                 const language::TovikValue& bound) {
  return element + ": the output \"" + output + "\" must be bound to a variable ($name), got " +
         language::tovikTypeName(bound);
}

std::string outputBindingMessageRu(const std::string& element, const std::string& output,
                                   const language::TovikValue& bound) {
  return element + ": выход “" + output + "” должен быть привязан к переменной ($name), а получено " +
         language::tovikTypeName(bound);
}

void validateOutputBinding(const std::string& element, const std::string& output, const language::TovikValue& bound,
                           const SourceRange& range, AnalysisResult& result) {
  // An unresolved "$name" is still held as text, so isLiteral alone would report it. With the last
  // test, "name" gives an error and "$name" gives none.
  if (isOutputBinding(bound) || !isLiteral(bound) || isUnresolvedReference(bound)) return;
  result.diagnostics.push_back(Diagnostic{DiagnosticSeverity::error, range,
                                          outputBindingMessage(element, output, bound), "type_mismatch",
                                          outputBindingMessageRu(element, output, bound)});
}

}  // namespace tovik::analysis
