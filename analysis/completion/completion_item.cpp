/*
 * Writes a completion item as JSON, with its kind as a name and its optional fields left out when
 * unset.
 */
#include "analysis/completion/completion_item.h"

#include "base/json/json.h"

namespace tovik::analysis {

std::string_view completionKindName(CompletionKind kind) {
  switch (kind) {
    case CompletionKind::elementName: return "elementName";
    case CompletionKind::paramName: return "paramName";
    case CompletionKind::paramValue: return "paramValue";
    case CompletionKind::macroName: return "macroName";
    case CompletionKind::variableName: return "variableName";
    case CompletionKind::functionName: return "functionName";
    case CompletionKind::importPath: return "importPath";
  }
  // The switch has no default, so a compiler can warn when a new kind lacks a name; a value
  // outside the enumeration ends up here.
  return "elementName";
}

base::Json CompletionItem::toJson() const {
  base::Json json = base::Json::object();
  json["label"] = label;
  json["kind"] = std::string(completionKindName(kind));
  if (detail) json["detail"] = *detail;
  if (documentation) json["documentation"] = *documentation;
  if (insertText) json["insertText"] = *insertText;
  // Written only when true, so a missing key means false.
  if (nested) json["nested"] = true;
  return json;
}

}  // namespace tovik::analysis
