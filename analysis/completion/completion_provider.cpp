#include "analysis/completion/completion_provider.h"

#include <algorithm>

#include "analysis/metadata/builder_registry.h"
#include "analysis/source/identifier_text.h"
#include "analysis/source/text_offsets.h"
#include "analysis/validators/object_param_resolver.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/namespaces/tovik_namespace.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

bool isWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '*';
}

std::string_view trimStart(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

std::int64_t indentationOf(std::string_view line) {
  std::int64_t count = 0;
  while (static_cast<std::size_t>(count) < line.size() && line[static_cast<std::size_t>(count)] == ' ') ++count;
  return count;
}

CompletionItem valueItem(const std::string& value, const std::string& detail) {
  return CompletionItem{value, CompletionKind::paramValue, detail, std::nullopt, value, false};
}

bool isObjectValued(const ParamDescriptor& param) { return param.variantArgument != nullptr || param.params; }

bool isIdentifierChar(char c) { return isWordChar(c) && c != '*'; }

// The start of the run of identifier characters that ends at `cursor`.
std::size_t identifierRunStart(std::string_view text, std::size_t cursor) {
  std::size_t start = cursor;
  while (start > 0 && isIdentifierChar(text[start - 1])) --start;
  return start;
}

bool isPathChar(char c) { return isIdentifierChar(c) || c == '.'; }

// The start of the run of path characters (identifier characters and ".") that ends at `cursor`.
std::size_t pathRunStart(std::string_view text, std::size_t cursor) {
  std::size_t start = cursor;
  while (start > 0 && isPathChar(text[start - 1])) --start;
  return start;
}

bool isNamedMacroDefinition(const TovikElement& element) {
  return dynamic_cast<const language::TovikMacrosElement*>(&element) != nullptr && element.name &&
         element.name->starts_with('@');
}

}  // namespace

std::optional<std::vector<CompletionItem>> CompletionProvider::completeReferences(
    std::string_view text, std::size_t cursor, std::string_view linePrefix, const std::string& prefix,
    const TovikElement* element, const AnalysisResult& result, const AnalysisResult* importScope) const {
  // An import line: the provider's import paths, and nothing else there.
  const std::string_view trimmed = trimStart(linePrefix);
  if (cursor >= 1 && (trimmed.starts_with("import ") || trimmed == "import")) {
    const std::string_view importPrefix = trimStart(trimmed.substr(6));
    std::vector<CompletionItem> items;
    for (const std::string& path : importPaths_) {
      if (path.starts_with(importPrefix)) {
        items.push_back({path, CompletionKind::importPath, std::nullopt, std::nullopt, path, false});
      }
    }
    return items;
  }
  if (auto items = completeNamespaceMembers(text, cursor)) return items;
  // Inside an unclosed "{" of this line: expression functions.
  int closing = 0;
  for (std::size_t i = cursor; i > 0; --i) {
    const char c = text[i - 1];
    if (c == '\n') break;
    if (c == '}') ++closing;
    if (c == '{') {
      if (closing == 0) {
        std::vector<CompletionItem> items;
        for (const std::string& name : language::TovikExpressionContext::functionNames()) {
          if (name.starts_with(prefix)) {
            items.push_back({name, CompletionKind::functionName, "function", std::nullopt, name + "(", false});
          }
        }
        return items;
      }
      --closing;
    }
  }
  if (auto items = completeThemeMembers(text, cursor)) return items;
  if (cursor <= 1) return std::nullopt;
  const std::size_t runStart = identifierRunStart(text, cursor);
  if (runStart == 0 || text[runStart - 1] != '$') return std::nullopt;
  const std::string_view run = text.substr(runStart, cursor - runStart);
  const char first = !run.empty() ? run.front() : (cursor < text.size() ? text[cursor] : '\0');
  // "$" and an upper-case letter, or a bare "$": macro names, the document's before imported ones.
  if (run.empty() || (first >= 'A' && first <= 'Z')) {
    std::vector<CompletionItem> items;
    const auto add = [&](const TovikElement& macro, const char* detail) {
      const std::string name = macro.name->substr(1);
      if (!name.starts_with(run)) return;
      for (const CompletionItem& item : items) {
        if (item.label == name) return;
      }
      items.push_back({name, CompletionKind::macroName, detail, std::nullopt, "$" + name, false});
    };
    for (const auto& [candidate, range] : result.elements()) {
      if (isNamedMacroDefinition(*candidate)) add(*candidate, "macro");
    }
    if (importScope != nullptr && importScope->tree()) {
      for (const language::TovikElementPtr& child : importScope->tree()->childElements()) {
        if (isNamedMacroDefinition(*child)) add(*child, "imported macro");
      }
    }
    return items;
  }
  // "$" and a lower-case letter: variables of the element and its ancestors, then imported ones.
  if (first < 'a' || first > 'z') return std::nullopt;
  std::vector<CompletionItem> items;
  const auto addScope = [&](const TovikElement& scope, bool imported) {
    for (const auto& [key, value] : scope.params) {
      if (value.objectPtr<language::TovikObjectElement>() != nullptr || !key.starts_with(run)) continue;
      bool seen = false;
      for (const CompletionItem& item : items) seen = seen || item.label == key;
      if (seen) continue;
      const char* detail = imported ? "imported"
                           : value.objectPtr<language::TovikSubscribeVariable>() != nullptr ? "reactive"
                                                                                             : "variable";
      items.push_back({key, CompletionKind::variableName, detail, std::nullopt, "$" + key, false});
    }
  };
  for (const TovikElement* scope = element; scope != nullptr; scope = scope->parent) addScope(*scope, false);
  if (importScope != nullptr && importScope->tree()) addScope(*importScope->tree(), true);
  return items;
}

std::optional<std::vector<CompletionItem>> CompletionProvider::completeNamespaceMembers(std::string_view text,
                                                                                      std::size_t cursor) {
  if (cursor <= 1) return std::nullopt;
  const std::size_t memberStart = identifierRunStart(text, cursor);
  if (memberStart == 0 || text[memberStart - 1] != '.') return std::nullopt;
  const std::size_t dot = memberStart - 1;
  const std::size_t wordStart = identifierRunStart(text, dot);
  if (wordStart == dot) return std::nullopt;
  // A chained member or a variable's member is no namespace call.
  if (wordStart > 0 && (text[wordStart - 1] == '.' || text[wordStart - 1] == '$')) return std::nullopt;
  const language::TovikNamespace* space = language::tovikNamespace(text.substr(wordStart, dot - wordStart));
  if (space == nullptr) return std::nullopt;
  const std::string_view memberPrefix = text.substr(memberStart, cursor - memberStart);
  std::vector<CompletionItem> items;
  for (const language::TovikNamespaceMethod& method : space->methods) {
    if (!method.name.starts_with(memberPrefix)) continue;
    items.push_back({method.name, CompletionKind::functionName, method.signatureLine(space->name), method.description,
                     method.name + "(", false});
  }
  return items;
}

std::optional<std::vector<CompletionItem>> CompletionProvider::completeThemeMembers(std::string_view text,
                                                                                 std::size_t cursor) const {
  if (cursor == 0) return std::nullopt;
  const std::size_t runStart = pathRunStart(text, cursor);
  if (runStart == 0 || text[runStart - 1] != '$') return std::nullopt;
  const std::string_view run = text.substr(runStart, cursor - runStart);
  const std::size_t firstDot = run.find('.');
  if (firstDot == std::string_view::npos || firstDot == 0) return std::nullopt;
  const std::string_view root = run.substr(0, firstDot);
  if (root != "theme" && root != "strings") return std::nullopt;
  const std::string_view remainder = run.substr(firstDot + 1);
  const std::size_t lastDot = remainder.rfind('.');
  const std::string_view groupPath = lastDot == std::string_view::npos ? std::string_view() : remainder.substr(0, lastDot);
  const std::string_view memberPrefix = lastDot == std::string_view::npos ? remainder : remainder.substr(lastDot + 1);

  std::vector<CompletionItem> items;
  const std::shared_ptr<const TovikThemeCatalog> catalog = themeCatalog_ ? themeCatalog_() : nullptr;
  if (catalog == nullptr) return items;
  if (root == "strings") {
    for (const std::string& key : catalog->strings) {
      if (key.starts_with(memberPrefix)) items.push_back({key, CompletionKind::variableName, "string", std::nullopt, key, false});
    }
    return items;
  }
  const std::string groupPrefix = groupPath.empty() ? std::string() : std::string(groupPath) + ".";
  std::vector<std::string> made;
  const auto offer = [&](const std::string& path, const ThemeToken* token) {
    if (!path.starts_with(groupPrefix)) return;
    const std::string_view rest = std::string_view(path).substr(groupPrefix.size());
    if (rest.empty()) return;
    const std::size_t dot = rest.find('.');
    const std::string segment(rest.substr(0, dot));
    if (!segment.starts_with(memberPrefix)) return;
    if (std::find(made.begin(), made.end(), segment) != made.end()) return;
    made.push_back(segment);
    const bool leaf = dot == std::string_view::npos && token != nullptr;
    items.push_back({segment, CompletionKind::variableName, leaf ? token->value : std::string("(section)"),
                     leaf ? std::optional<std::string>(token->origin) : std::nullopt, segment, false});
  };
  for (const auto& [path, token] : catalog->tokens.entries()) offer(path, &token);
  for (const std::string& group : catalog->groups) offer(group, nullptr);
  return items;
}

CompletionProvider::CompletionProvider(std::shared_ptr<const BuilderRegistry> registry,
                                       std::vector<std::string> importPaths, ThemeCatalogSource themeCatalog)
    : registry_(std::move(registry)), importPaths_(std::move(importPaths)), themeCatalog_(std::move(themeCatalog)) {}

std::optional<CompletionProvider::ValueContext> CompletionProvider::paramValueContext(std::string_view linePrefix) {
  const std::size_t colon = linePrefix.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view value = trimStart(linePrefix.substr(colon + 1));
  if (value.find(' ') != std::string_view::npos || value.find('\t') != std::string_view::npos) return std::nullopt;
  const std::optional<std::string_view> name = trailingIdentifier(linePrefix.substr(0, colon));
  if (!name) return std::nullopt;
  return ValueContext{std::string(*name), std::string(value)};
}

bool CompletionProvider::isPositionalContext(std::string_view linePrefix) {
  const std::string_view rest = trimStart(linePrefix);
  return rest.starts_with(':') && !rest.starts_with(":#");
}

bool CompletionProvider::isValueContext(std::string_view linePrefix) {
  return paramValueContext(linePrefix).has_value() || isPositionalContext(linePrefix);
}

bool CompletionProvider::acceptsChildElements(const std::string& name) const {
  const BuilderMetadata* builder = registry_->getBuilder(name);
  return builder != nullptr && builder->type == BuilderType::multiWidget && builder->childMacros.empty();
}

std::vector<CompletionItem> CompletionProvider::paramNameItems(const ParamDescriptor& param) {
  std::vector<CompletionItem> items;
  if (isObjectValued(param)) {
    items.push_back({param.name, CompletionKind::paramName, param.orvoType, param.summary(), "#" + param.name + " ", true});
    return items;
  }
  items.push_back({param.name, CompletionKind::paramName, param.orvoType, param.summary(), param.name + ":", false});
  if (param.variants) {
    for (const VariantDescriptor& variant : *param.variants) {
      if (variant.typeKind == "TovikParams") {
        items.push_back(
            {"#" + param.name, CompletionKind::paramName, param.orvoType, param.summary(), "#" + param.name + " ", true});
        break;
      }
    }
  }
  return items;
}

std::vector<CompletionItem> CompletionProvider::completeElementNames(const std::string& prefix, bool nested) const {
  std::vector<CompletionItem> items;
  for (const BuilderMetadata* builder : registry_->allBuilders()) {
    if (!builder->name.starts_with(prefix)) continue;
    items.push_back({builder->name, CompletionKind::elementName, std::string(builderTypeName(builder->type)),
                     builder->summary(), builder->name, nested});
  }
  return items;
}

std::vector<CompletionItem> CompletionProvider::completeParamNames(const BuilderMetadata& builder,
                                                                   const std::string& prefix,
                                                                   const TovikElement& element,
                                                                   const AnalysisResult& result) const {
  const auto present = [&](const std::string& key) { return element.params.find(key) != nullptr; };
  std::vector<std::string> macroIds;
  if (const std::optional<SourceRange> own = result.rangeOfElement(element)) {
    for (const auto& [candidate, range] : result.elements()) {
      if (dynamic_cast<const language::TovikMacrosElement*>(candidate) == nullptr) continue;
      if (range.start.line <= own->start.line || range.start.column <= own->start.column) continue;
      const language::TovikValue* id = candidate->params.find("id");
      if (id != nullptr && id->isText()) macroIds.push_back(id->asText());
    }
  }
  std::vector<CompletionItem> items;
  for (const ParamDescriptor& param : builder.params) {
    if (param.isPositional || !param.name.starts_with(prefix) || present(param.name)) continue;
    for (CompletionItem& item : paramNameItems(param)) items.push_back(std::move(item));
  }
  for (const ChildMacroDescriptor& macro : builder.childMacros) {
    if (!macro.name || !macro.name->starts_with(prefix)) continue;
    if (std::find(macroIds.begin(), macroIds.end(), *macro.name) != macroIds.end()) continue;
    items.push_back({*macro.name, CompletionKind::macroName,
                     macro.required ? "child macro (required)" : "child macro", std::nullopt,
                     "@Macros id:" + *macro.name, false});
  }
  for (const std::string implicit : {"id", "if"}) {
    if (!implicit.starts_with(prefix) || present(implicit)) continue;
    items.push_back({implicit, CompletionKind::paramName, "implicit", std::nullopt, implicit + ":", false});
  }
  return items;
}

std::vector<CompletionItem> CompletionProvider::completeParamValues(const BuilderMetadata& builder,
                                                                    const ValueContext& context) {
  const ParamDescriptor* param = nullptr;
  for (const ParamDescriptor& p : builder.params) {
    if (!p.isPositional && p.name == context.paramName) {
      param = &p;
      break;
    }
  }
  std::vector<CompletionItem> items;
  if (param == nullptr) return items;
  if (param->allowedValues) {
    for (const std::string& value : *param->allowedValues) {
      if (value.starts_with(context.valuePrefix)) items.push_back(valueItem(value, param->name));
    }
    return items;
  }
  if (param->variants) {
    for (const VariantDescriptor& variant : *param->variants) {
      if (variant.typeKind == "String" && variant.allowedValues) {
        for (const std::string& value : *variant.allowedValues) {
          if (value.starts_with(context.valuePrefix)) items.push_back(valueItem(value, param->name));
        }
      } else if (variant.tag && variant.tag->starts_with(context.valuePrefix)) {
        items.push_back(valueItem(*variant.tag, param->name));
      }
    }
  }
  return items;
}

std::vector<CompletionItem> CompletionProvider::completePositionalValues(const BuilderMetadata& builder) {
  std::vector<CompletionItem> items;
  for (const ParamDescriptor& param : builder.params) {
    if (!param.isPositional || !param.allowedValues) continue;
    for (const std::string& value : *param.allowedValues) items.push_back(valueItem(value, param.name));
  }
  return items;
}

std::vector<CompletionItem> CompletionProvider::completeFromParams(const std::vector<ParamDescriptor>& params,
                                                                   const std::string& prefix,
                                                                   const std::optional<ValueContext>& context) {
  std::vector<CompletionItem> items;
  if (!context) {
    for (const ParamDescriptor& param : params) {
      if (param.isPositional || !param.name.starts_with(prefix)) continue;
      for (CompletionItem& item : paramNameItems(param)) items.push_back(std::move(item));
    }
    return items;
  }
  for (const ParamDescriptor& param : params) {
    if (param.name != context->paramName) continue;
    if (param.allowedValues) {
      for (const std::string& value : *param.allowedValues) {
        if (value.starts_with(context->valuePrefix)) items.push_back(valueItem(value, param.name));
      }
    }
    break;
  }
  return items;
}

std::optional<std::vector<CompletionItem>> CompletionProvider::completeForBuilder(
    const std::string& builderName, const std::string& prefix, const TovikElement& element,
    const AnalysisResult& result, std::string_view linePrefix) const {
  const BuilderMetadata* builder = registry_->getBuilder(builderName);
  if (builder == nullptr) return std::nullopt;
  if (const std::optional<ValueContext> context = paramValueContext(linePrefix)) {
    return completeParamValues(*builder, *context);
  }
  if (isPositionalContext(linePrefix)) return completePositionalValues(*builder);
  return completeParamNames(*builder, prefix, element, result);
}

std::optional<std::vector<CompletionItem>> CompletionProvider::completeObjectElement(
    const TovikElement& object, const std::string& prefix, std::string_view linePrefix) const {
  const std::optional<ParamDescriptor> descriptor = ObjectParamResolver(*registry_).resolve(object);
  if (!descriptor) return std::nullopt;
  const std::optional<ValueContext> context = paramValueContext(linePrefix);
  std::optional<std::string> tag;
  if (!object.positional.empty() && object.positional.front().isText()) tag = object.positional.front().asText();
  std::vector<CompletionItem> states;
  if (descriptor->resolver && !tag && !context) {
    const bool objectValued = isObjectValued(*descriptor);
    for (const std::string& key : registry_->resolverKeysFor(descriptor->resolver)) {
      if (!key.starts_with(prefix)) continue;
      states.push_back({key, CompletionKind::paramName, "state", std::nullopt,
                        objectValued ? "#" + key + " " : key + ":", objectValued});
    }
  }
  const auto followedByStates = [&](std::vector<CompletionItem> items) {
    items.insert(items.end(), states.begin(), states.end());
    return items;
  };
  if (descriptor->params) return followedByStates(completeFromParams(*descriptor->params, prefix, context));
  if (!descriptor->variants) {
    if (states.empty()) return std::nullopt;
    return states;
  }
  for (const VariantDescriptor& variant : *descriptor->variants) {
    if (variant.typeKind == "TovikParams" && !variant.params.empty()) {
      return followedByStates(completeFromParams(variant.params, prefix, context));
    }
  }
  if (tag) {
    for (const VariantDescriptor& variant : *descriptor->variants) {
      if (variant.tag == tag) return completeFromParams(variant.params, prefix, context);
    }
  }
  std::vector<CompletionItem> items;
  for (const VariantDescriptor& variant : *descriptor->variants) {
    if (variant.tag && variant.tag->starts_with(prefix)) items.push_back(valueItem(*variant.tag, descriptor->name));
  }
  return followedByStates(std::move(items));
}

std::vector<CompletionItem> CompletionProvider::complete(const AnalysisResult& result, std::string_view text,
                                                         std::int64_t offset, const AnalysisResult* importScope) const {
  const TextOffsets offsets(text);
  offset = std::clamp<std::int64_t>(offset, 0, offsets.utf16Length());
  const std::size_t cursor = offsets.byteFromUtf16(offset);
  std::size_t lineStart = 0;
  if (cursor >= 1) {
    const std::size_t lineBreak = text.rfind('\n', cursor - 1);
    lineStart = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
  }
  const std::string_view linePrefix = offset >= 1 ? text.substr(lineStart, cursor - lineStart) : std::string_view();
  std::size_t wordStart = cursor;
  while (wordStart > 0 && isWordChar(text[wordStart - 1])) --wordStart;
  const std::string prefix(text.substr(wordStart, cursor - wordStart));

  TovikElement* element = nullptr;
  for (std::int64_t o = offset, first = offsets.utf16FromByte(lineStart); o >= first && element == nullptr; --o) {
    element = result.elementAtOffset(o);
  }
  const std::int64_t cursorLine = result.locationForOffset(offset).line;
  if (auto items = completeReferences(text, cursor, linePrefix, prefix, element, result, importScope)) return *items;

  if (element != nullptr && ObjectParamResolver::isObjectElement(*element)) {
    if (auto items = completeObjectElement(*element, prefix, linePrefix)) return *items;
  }
  const auto finish = [&](std::vector<CompletionItem> items, const std::string& name) {
    if (isValueContext(linePrefix) || !acceptsChildElements(name)) return items;
    std::vector<CompletionItem> names = completeElementNames(prefix, true);
    items.insert(items.end(), names.begin(), names.end());
    return items;
  };
  if (element != nullptr && element->name) {
    const std::optional<SourceRange> range = result.rangeOfElement(*element);
    if (range && range->start.line == cursorLine) {
      if (auto items = completeForBuilder(*element->name, prefix, *element, result, linePrefix)) {
        return finish(std::move(*items), *element->name);
      }
    }
  }
  if (TovikElement* owner = result.ownerElementForLine(offset); owner != nullptr && owner->name) {
    if (auto items = completeForBuilder(*owner->name, prefix, *owner, result, linePrefix)) return *items;
  }
  // The owning element: the nearest element above whose line is indented less than this one.
  const std::size_t lineEnd = text.find('\n', lineStart);
  const std::int64_t indentation =
      indentationOf(text.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart));
  TovikElement* owning = nullptr;
  std::int64_t owningLine = -1;
  for (const auto& [candidate, range] : result.elements()) {
    if (range.start.line >= cursorLine || range.start.column >= indentation) continue;
    if (range.start.line > owningLine) {
      owning = candidate;
      owningLine = range.start.line;
    }
  }
  if (owning != nullptr) {
    if (ObjectParamResolver::isObjectElement(*owning)) {
      if (auto items = completeObjectElement(*owning, prefix, linePrefix)) return *items;
    } else if (owning->name) {
      if (auto items = completeForBuilder(*owning->name, prefix, *owning, result, linePrefix)) {
        return finish(std::move(*items), *owning->name);
      }
    }
  }
  return completeElementNames(prefix, false);
}

}  // namespace tovik::analysis
