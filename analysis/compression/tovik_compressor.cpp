#include "analysis/compression/tovik_compressor.h"

#include <optional>
#include <string>
#include <vector>

#include "analysis/format/tree_equivalence.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/parser/tovik_element_parser.h"
#include "language/syntax/tovik_value_token.h"
#include "language/values/tovik_value.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;
using language::TovikExpressionContext;
using language::TovikObjectElement;
using language::TovikParamKey;
using language::TovikValue;

// Whether the reader gives back exactly this text for it written bare.
bool decompressReadsBackBare(const std::string& text) {
  if (text.empty() || text == "child") return false;
  const char first = text[0];
  if ((first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.' || first == '#')
    return false;
  for (const char c : text) {
    switch (c) {
      case ' ':
      case '\t':
      case '\n':
      case '\r':
      case ',':
      case ':':
      case '{':
      case '}':
      case '(':
      case ')':
      case '[':
      case ']':
      case '^':
      case '"':
      case '\'':
      case '/':
      case '\\':
      case '$':
      case '@':
        return false;
      default:
        break;
    }
  }
  const TovikValue read = language::convertTovikWordToken(text);
  return read.isText() && read.asText() == text;
}

std::string decompressQuoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  out += '"';
  return out;
}

std::string decompressValue(const TovikValue& value);

std::string decompressCollection(const TovikValue& value) {
  std::string out = "[";
  bool first = true;
  if (value.isList()) {
    for (const TovikValue& item : value.asList()->items) {
      if (!first) out += ", ";
      first = false;
      out += decompressValue(item);
    }
  } else {
    for (const auto& [key, item] : value.asMap()->entries()) {
      if (!first) out += ", ";
      first = false;
      out += decompressValue(key);
      out += ": ";
      out += decompressValue(item);
    }
  }
  out += ']';
  return out;
}

std::string decompressValue(const TovikValue& value) {
  if (value.isText())
    return decompressReadsBackBare(value.asText()) ? value.asText() : decompressQuoted(value.asText());
  if (value.isList() || value.isMap()) return decompressCollection(value);
  return language::tovikTextForm(value);
}

std::string decompressTemplate(const TovikExpressionContext& expression) {
  char quote = '"';
  for (std::string_view token : expression.tokens()) {
    if (token.find('"') != std::string::npos) quote = '\'';
  }
  std::string out = "$";
  out += quote;
  int braces = 0;
  for (std::string_view token : expression.tokens()) {
    if (token == "{") {
      out += braces == 0 ? "${" : " {";
      ++braces;
    } else if (token == "}" && braces > 0) {
      --braces;
      out += braces == 0 ? "}" : " }";
    } else if (braces > 0) {
      out += ' ';
      out += token;
    } else {
      out += token;
    }
  }
  out += quote;
  return out;
}

std::string decompressExpression(const language::TovikExpressionContextPtr& expression) {
  if (!expression) return "null";
  if (expression->isTemplate() && !expression->hasArguments()) return decompressTemplate(*expression);
  std::string out;
  if (expression->hasArguments()) {
    out += '(';
    for (std::size_t i = 0; i < expression->argumentNames().size(); ++i) {
      if (i) out += ", ";
      out += expression->argumentNames()[i];
    }
    out += ')';
  }
  out += '{';
  for (std::size_t i = 0; i < expression->tokens().size(); ++i) {
    if (i) out += ' ';
    out += expression->tokens()[i];
  }
  out += '}';
  return out;
}

// A value kept as written (a reference, a declared variable) or a collection under an "@" key.
std::string decompressRaw(const TovikValue& raw) {
  return raw.isText() ? raw.asText() : decompressValue(raw);
}

// Whether a raw parameter still stands for the value beside it: a macro expansion may carry a
// definition's raw text next to the value the usage gave.
bool decompressRawHolds(const TovikValue& raw, const TovikValue& value) {
  if (raw.isText()) return value.isText() && value.asText() == raw.asText();
  return raw.identical(value);
}

// Macros can expand a document of a few lines to the element limit two thousand levels deep,
// whose plain form, two spaces a level, would run to a gigabyte; no document written by hand
// comes near this.
constexpr std::size_t kMaxPlainBytes = std::size_t(32) << 20;

class DecompressWriter {
 public:
  // `impliedName`: the name the reader gives lines under a `Name{Key}` line.
  void element(const TovikElement& element, int depth, const std::optional<std::string>& impliedName) {
    std::vector<const TovikObjectElement*> objectLines;
    std::vector<std::string> parts;
    const std::optional<std::string> key = writtenKey(element);
    std::string name = nameOf(element, impliedName);
    if (key) name += "{" + *key + "}";
    if (!name.empty()) parts.push_back(std::move(name));
    for (const auto& [paramName, value] : element.params) {
      if (const auto* object = value.objectPtr<TovikObjectElement>()) {
        objectLines.push_back(object);
        continue;
      }
      parts.push_back(param(element, paramName, value));
    }
    for (std::size_t i = 0; i < element.positional.size(); ++i) {
      if (const auto* object = element.positional[i].objectPtr<TovikObjectElement>()) {
        objectLines.push_back(object);
        continue;
      }
      parts.push_back(positional(element, i));
    }
    if (element.isChildSlot) parts.emplace_back("child");
    if (out_.size() + static_cast<std::size_t>(2 * depth) > kMaxPlainBytes) {
      throw DecompressError("The plain form of this document would be larger than 32 MB; it is left as it is");
    }
    out_.append(static_cast<std::size_t>(2 * depth), ' ');
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i) out_ += ' ';
      out_ += parts[i];
    }
    out_ += '\n';
    for (const TovikObjectElement* object : objectLines) this->element(*object, depth + 1, std::nullopt);
    element.visitChildElements(
        [&](const language::TovikElementPtr& child) { this->element(*child, depth + 1, key); });
  }

  std::string take() {
    if (!out_.empty() && out_.back() == '\n') out_.pop_back();
    return std::move(out_);
  }

 private:
  // A `Name{Key}` line is written back only when every line under it still carries the key's
  // name: a macro expansion renames its lines.
  static std::optional<std::string> writtenKey(const TovikElement& element) {
    if (element.kind() != language::TovikElementKind::multi) return std::nullopt;
    const auto& key = static_cast<const language::TovikMultiElement&>(element).key;
    if (!key || key->empty()) return std::nullopt;
    bool allNamed = true;
    element.visitChildElements(
        [&](const language::TovikElementPtr& child) { allNamed = allNamed && child->name == *key; });
    return allNamed ? std::optional<std::string>(*key) : std::nullopt;
  }

  static std::string nameOf(const TovikElement& element, const std::optional<std::string>& impliedName) {
    if (element.kind() == language::TovikElementKind::object &&
        static_cast<const TovikObjectElement&>(element).positionalForm) {
      return ":#";
    }
    if (impliedName && element.name == impliedName) return "";
    return element.name.value_or("");
  }

  static std::string param(const TovikElement& element, const std::string& key, const TovikValue& value) {
    for (const std::string& written : {"@" + key, key}) {
      if (const auto* expression = element.expressions().find(TovikParamKey(written));
          expression && value.isNone()) {
        return written + ":" + decompressExpression(*expression);
      }
      if (const TovikValue* raw = element.rawParams().find(TovikParamKey(written));
          raw && decompressRawHolds(*raw, value)) {
        return written + ":" + decompressRaw(*raw);
      }
    }
    return key + ":" + decompressValue(value);
  }

  static std::string positional(const TovikElement& element, std::size_t index) {
    const TovikValue& value = element.positional[index];
    if (const auto* expression = element.expressions().find(TovikParamKey(index));
        expression && value.isNone()) {
      return decompressExpression(*expression);
    }
    if (const TovikValue* raw = element.rawParams().find(TovikParamKey(index));
        raw && decompressRawHolds(*raw, value)) {
      return decompressRaw(*raw);
    }
    return decompressValue(value);
  }

  std::string out_;
};

}  // namespace

std::string TovikCompressor::decompress(std::string_view text) const {
  const auto root = language::TovikElementParser::fromString(text);
  DecompressWriter writer;
  root->visitChildElements(
      [&](const language::TovikElementPtr& child) { writer.element(*child, 0, std::nullopt); });
  std::string plain = writer.take();
  // A name or value the plain form cannot spell (a quote in a name, a number that runs into the
  // next word) may make the plain text unreadable, not just different: either way it is refused.
  std::optional<std::string> readBack;
  try {
    readBack = tree_equivalence::documentDump(
        *language::TovikElementParser::fromStringWithin(tree_equivalence::readBackExpansionLimit(*root), plain));
  } catch (const std::exception&) {
    readBack.reset();
  }
  if (!readBack || *readBack != tree_equivalence::documentDump(*root)) {
    throw DecompressError("The document cannot be written in the plain form without changing what it means");
  }
  return plain;
}

}  // namespace tovik::analysis
