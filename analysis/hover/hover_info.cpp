/*
 * Converts a hover result to JSON for the editor. The top-level method writes the element and its
 * parameter list, and hands nested data to helpers that call each other for parameters and their
 * variants. Optional values that are not set are left out instead of being written as null, so a
 * reader must test for the key.
 */
#include "analysis/hover/hover_info.h"

#include "base/json/json.h"

namespace tovik::analysis {

namespace {

base::Json contentToJson(const ContentBlock& block) {
  if (const auto* doc = std::get_if<DocBlock>(&block)) return base::Json{{"type", "doc"}, {"text", doc->text}};
  // std::get throws if the block holds another alternative, so a new kind of block needs its own
  // branch before this line.
  const auto& example = std::get<ExampleBlock>(block);
  base::Json json = base::Json::object();
  json["type"] = "example";
  if (example.title) json["title"] = *example.title;
  json["code"] = example.code;
  return json;
}

base::Json contentListToJson(const std::vector<ContentBlock>& content) {
  base::Json list = base::Json::array();
  for (const ContentBlock& block : content) list.push_back(contentToJson(block));
  return list;
}

// Declared ahead because variants contain parameters and parameters contain variants.
base::Json paramToJson(const ParamDescriptor& param);

base::Json variantToJson(const VariantDescriptor& variant) {
  base::Json json = base::Json::object();
  if (variant.tag) json["tag"] = *variant.tag;
  if (variant.typeKind) json["typeKind"] = *variant.typeKind;
  if (variant.allowedValues) json["allowedValues"] = *variant.allowedValues;
  // Written even when empty, so a reader can rely on the key in each variant.
  base::Json params = base::Json::array();
  for (const ParamDescriptor& p : variant.params) params.push_back(paramToJson(p));
  json["params"] = std::move(params);
  return json;
}

base::Json paramToJson(const ParamDescriptor& param) {
  base::Json json = base::Json::object();
  json["name"] = param.name;
  json["orvoType"] = param.orvoType;
  json["isPositional"] = param.isPositional;
  if (param.access) json["access"] = *param.access;
  if (param.allowedValues) json["allowedValues"] = *param.allowedValues;
  // A list that is set but empty still gives an empty array, whereas empty content gives no key at
  // all.
  if (param.variants) {
    base::Json variants = base::Json::array();
    for (const VariantDescriptor& v : *param.variants) variants.push_back(variantToJson(v));
    json["variants"] = std::move(variants);
  }
  if (!param.content.empty()) json["content"] = contentListToJson(param.content);
  return json;
}

// The offset is dropped; line and column are passed on as stored, without converting them to
// one-based numbers.
base::Json locationToJson(const SourceLocation& location) {
  return base::Json{{"line", location.line}, {"column", location.column}};
}

}  // namespace

base::Json HoverInfo::toJson() const {
  base::Json json = base::Json::object();
  json["element"] = element;
  if (!content.empty()) json["content"] = contentListToJson(content);
  base::Json list = base::Json::array();
  // The key is present even without parameters, unlike the content above.
  for (const ParamDescriptor& p : params) list.push_back(paramToJson(p));
  json["params"] = std::move(list);
  if (range) json["range"] = base::Json{{"start", locationToJson(range->start)}, {"end", locationToJson(range->end)}};
  if (hoveredParam) json["hoveredParam"] = paramToJson(*hoveredParam);
  if (variableInfo) json["variableInfo"] = *variableInfo;
  if (macroInfo) json["macroInfo"] = *macroInfo;
  return json;
}

}  // namespace tovik::analysis
