/*
 * Turns compiled values, expressions and bindings into pieces of script and markup text. An
 * expression is analysed by walking its statements with an ExprUsage, whose integer results are
 * dummies: what matters is what it gathers in its two variable sets. bindingValueJs joins both
 * halves, printing a value through the caller's callbacks and pairing it with the variables that
 * value depends on. Each escaper is tied to one context, so text escaped for an attribute is not
 * thereby fit for a script string.
 */
#include "web/compile/script_fragments.h"

#include <algorithm>

#include "base/json/json.h"
#include "language/expression/tovik_expression_context.h"
#include "language/values/tovik_json.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/number_text.h"

namespace tovik::web {

using language::TovikValue;

// Identity is the pointer, not a name or value, and a null pointer is refused. The result tells
// whether the variable was new.
bool VariableSet::add(const VariablePtr& variable) {
  if (!variable || contains(variable.get())) return false;
  items_.push_back(variable);
  return true;
}

bool VariableSet::contains(const language::TovikSubscribeVariable* variable) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const VariablePtr& item) { return item.get() == variable; });
}

namespace {

void visitStatements(const language::TovikExpressionContext& expression, ExprUsage& usage) {
  for (const language::ExprNode* statement : expression.statements())
    language::acceptExpression(statement, usage);
}

}  // namespace

int ExprUsage::literal(const TovikValue& value) {
  // A callback literal carries code of its own, so its statements are walked into the same usage:
  // an expression that hands over a handler also counts what that handler reads and writes. Other
  // literals add nothing.
  if (auto callback = value.objectAs<language::TovikCallbackVariable>()) {
    if (auto* expression = dynamic_cast<language::TovikExpressionContext*>(callback->expression().get())) {
      visitStatements(*expression, *this);
    }
  }
  return 0;
}

// The recursion unwinds a member of a member until it reaches a variable that is not a member
// view.
int ExprUsage::readVariable(const VariablePtr& variable) {
  // A member view changes when its base does, and the browser keeps only the base.
  if (auto member = std::dynamic_pointer_cast<language::TovikMemberSubscribeVariable>(variable))
    return readVariable(member->base());
  reads.add(variable);
  return 0;
}

int ExprUsage::assign(const VariablePtr& variable, int) {
  writes.add(variable);
  return 0;
}

// Counts as a write alone, so readsOf does not report the variable unless the expression also
// reads it elsewhere.
int ExprUsage::increment(const VariablePtr& variable) {
  writes.add(variable);
  return 0;
}

int ExprUsage::decrement(const VariablePtr& variable) {
  writes.add(variable);
  return 0;
}

// Calling a variable is recorded as a read. writesOf still returns it, because it appends the
// reads.
int ExprUsage::invokeVariable(const VariablePtr& variable, std::vector<int>, Named) {
  reads.add(variable);
  return 0;
}

// A single pass over the input, so the backslashes it adds are not escaped again: it's becomes
// it\'s.
std::string jsStringBody(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\'':
        out += "\\'";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '<':
        // "</script>" in a literal would end the inline script element.
        out += "\\u003c";
        break;
      default:
        // U+2028 and U+2029 end a line inside a script string in older engines.
        if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
             static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
          out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
          // The loop works on bytes and each separator takes three (E2 80 A8 or E2 80 A9), so the
          // two remaining ones are skipped here. Other characters that begin with E2 are copied
          // byte by byte.
          i += 2;
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string jsLiteral(const TovikValue& value) {
  if (value.isNone()) return "null";
  if (value.isBool()) return value.asBool() ? "true" : "false";
  if (value.isInt()) return std::to_string(value.asInt());
  if (value.isReal()) return pointZeroNumberText(value.asReal());
  // JSON serves as the script literal. When the encoding fails, control falls through to the last
  // line and the value becomes a quoted text instead.
  if (value.isList() || value.isMap()) {
    auto encoded = language::tovikJsonEncode(value);
    if (encoded.ok && encoded.value.isText()) {
      std::string json = encoded.value.asText();
      std::string out;
      for (std::size_t i = 0; i < json.size(); ++i) {
        // JSON has "<" only inside its strings, where the escape stands for the same character, so
        // the value does not change.
        if (json[i] == '<') {
          out += "\\u003c";
        } else if (static_cast<unsigned char>(json[i]) == 0xE2 && i + 2 < json.size() &&
                   static_cast<unsigned char>(json[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(json[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(json[i + 2]) == 0xA9)) {
          out += static_cast<unsigned char>(json[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
          i += 2;
        } else {
          out += json[i];
        }
      }
      return out;
    }
  }
  return "'" + jsStringBody(language::tovikTextForm(value)) + "'";
}

std::string jsTextLiteral(const std::string& text) { return jsLiteral(TovikValue(text)); }

// For element content only: quotes pass unchanged, so the result does not fit an attribute value.
std::string escapeText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// The result must stand between double quotes, since single quotes and angle brackets pass
// unchanged.
std::string escapeAttr(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

bool isUrlAttribute(const std::string& name) {
  return name == "href" || name == "src" || name == "poster" || name == "action" || name == "formaction";
}

std::string safeUrl(const std::string& url) {
  // Browsers drop tabs and line breaks inside a URL, so the scheme is judged on a copy without
  // them: "java", a newline and "script:x" is seen as "javascript:x". A URL that passes is
  // returned as it came, not as this copy.
  std::string copy;
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) continue;
    copy += c;
  }
  auto colon = copy.find(':');
  if (colon == std::string::npos || colon == 0) return url;
  std::string scheme = copy.substr(0, colon);
  // A slash, question mark or hash before the colon puts the colon in a path, query or fragment,
  // as in "/at/12:30", so there is no scheme to judge.
  if (scheme.find_first_of("/?#") != std::string::npos) return url;
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (scheme == "data") {
    std::string lower = copy;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.starts_with("data:image/") ? url : "about:blank";
  }
  if (scheme == "javascript" || scheme == "vbscript") return "about:blank";
  return url;
}

VariableSet readsOf(const language::TovikExpressionContext& expression) {
  ExprUsage usage;
  visitStatements(expression, usage);
  return usage.reads;
}

VariableSet writesOf(const language::TovikExpressionContext& statements) {
  ExprUsage usage;
  visitStatements(statements, usage);
  // With writes a and reads a, b the result is a, b: add drops the repeated a.
  VariableSet result = usage.writes;
  for (const auto& variable : usage.reads.items()) result.add(variable);
  return result;
}

// Only the first argument gets the event's value; later ones are declared but stay undefined. For
// names v and w, event e and kind "bool" the text is "let v = (e && e.target) ? e.target.checked :
// undefined; let w; ". Without a known kind the script tests for a checkbox when the event fires.
// The trailing space lets the handler's body follow directly.
std::string callbackArgsJs(const language::TovikCallbackVariable& callback, const std::string& eventName,
                           const std::optional<std::string>& valueKind) {
  const auto& names = callback.argumentNames();
  if (names.empty()) return "";
  const std::string target = eventName + " && " + eventName + ".target";
  std::string value;
  if (valueKind == std::optional<std::string>("bool")) {
    value = "(" + target + ") ? " + eventName + ".target.checked : undefined";
  } else if (valueKind == std::optional<std::string>("number")) {
    value = "(" + target + ") ? Number(" + eventName + ".target.value) : undefined";
  } else {
    value = "(" + target + ") ? (" + eventName + ".target.type === 'checkbox' ? " + eventName +
            ".target.checked : " + eventName + ".target.value) : undefined";
  }
  std::string out = "let " + names[0] + " = " + value + ";";
  for (std::size_t i = 1; i < names.size(); ++i) out += " let " + names[i] + ";";
  return out + " ";
}

namespace {

std::string jsonString(const std::string& text) {
  std::string json = base::writeCompactJson(base::Json(text));
  std::string out;
  for (char c : json) {
    if (c == '<')
      out += "\\u003c";
    else
      out += c;
  }
  return out;
}

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// expanded again. `from` must not be empty, or the search would match at every position.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

}  // namespace

// A variable takes precedence over an expression, and a binding with neither gives no script. The
// steps run in order: print, wrap, then coerce. `usesColorCoerce` is never reset here, so one flag
// can collect the answer over many bindings.
std::optional<BindingValueScript> bindingValueJs(const Binding& binding, const ScriptKey& keyOf,
                                                 const ExpressionPrinter& printer, bool& usesColorCoerce) {
  BindingValueScript result;
  if (binding.variable) {
    result.script = "state." + keyOf(*binding.variable);
    result.reads.add(binding.variable);
  } else if (binding.expression) {
    // Several statements are joined by the comma operator, so all of them run and the last one
    // gives the value.
    auto statements = printer(*binding.expression);
    for (std::size_t i = 0; i < statements.size(); ++i) {
      if (i) result.script += ", ";
      result.script += statements[i];
    }
    result.reads = readsOf(*binding.expression);
  } else {
    return std::nullopt;
  }
  if (binding.wrap) result.script = replaceAll(*binding.wrap, "$1", result.script);
  // Attributes take the wrapped value as it is; the coercions and templates below apply to the
  // other targets.
  if (binding.target == BindTarget::attribute) return result;
  static const std::vector<std::string> units = {"px", "rad", "deg", "%", "em", "rem", "vw", "vh"};
  // This refers to result.script itself, so each branch builds its whole new text before assigning
  // it.
  const std::string& value = result.script;
  const std::string kind = binding.coerce.value_or("");
  if (kind == "color") {
    result.script = "R$col(" + value + ")";
    usesColorCoerce = true;
  } else if (std::find(units.begin(), units.end(), kind) != units.end()) {
    result.script = "((" + value + ") + '" + kind + "')";
  } else if (kind == "pct") {
    // A fraction becomes a percentage: 0.25 gives '25%'.
    result.script = "((" + value + ") * 100 + '%')";
  } else if (kind == "shown") {
    std::string shown = binding.shownValue.isNone() ? "''" : jsLiteral(binding.shownValue);
    result.script = "(R$op.t(" + value + ") ? " + shown + " : 'none')";
  } else if (kind == "playState") {
    result.script = "(R$op.t(" + value + ") ? 'paused' : 'running')";
  } else if (kind == "ignoring") {
    result.script = "(R$op.t(" + value + ") ? 'none' : 'auto')";
  } else if (binding.templateText) {
    // Each "{}" is replaced by the same value. "{} of {}" with value v gives ("" + (v) + " of " +
    // (v) + ""); the leading string makes every plus a text concatenation, even for numbers.
    const std::string& text = *binding.templateText;
    std::string out;
    std::size_t start = 0;
    while (true) {
      std::size_t hole = text.find("{}", start);
      out += jsonString(text.substr(start, hole == std::string::npos ? std::string::npos : hole - start));
      if (hole == std::string::npos) break;
      out += " + (" + value + ") + ";
      start = hole + 2;
    }
    result.script = "(" + out + ")";
  }
  return result;
}

bool itemHasEvents(const WebNode& node) {
  for (const Binding& binding : node.bindings) {
    if (binding.target == BindTarget::event) return true;
  }
  return std::any_of(node.children.begin(), node.children.end(),
                     [](const WebNodePtr& child) { return itemHasEvents(*child); });
}

}  // namespace tovik::web
