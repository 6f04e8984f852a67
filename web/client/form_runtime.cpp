/*
 * Finds out from a page's node tree which form support it needs and writes the matching browser
 * code. The rule names gathered by `validatorNamesIn` are what `formRuntime` uses to pick entries
 * from the validator catalogue, so the script carries just the rules asked for. The storage reset
 * piece is separate: a fixed text with three markers to fill.
 */
#include "web/client/form_runtime.h"

#include <stdexcept>

#include "base/json/json.h"
#include "project/validators/tovik_validator.h"
#include "web/client/embedded_scripts.h"

namespace tovik::web {

namespace {

// The attribute holds a list of rules, each a list that starts with its name: `[["a",3],[],["b"]]`
// adds `a` and `b` and skips the empty one. Any other structure throws.
void collectNames(const WebNode& node, std::set<std::string>& names) {
  if (const std::string* rules = node.attributes.find("data-tovik-rules")) {
    base::Json list = base::parseJson(*rules);
    if (!list.is_array()) throw std::runtime_error("data-tovik-rules is not a list of rules: " + *rules);
    for (const auto& rule : list) {
      if (!rule.is_array()) throw std::runtime_error("data-tovik-rules is not a list of rules: " + *rules);
      if (rule.empty()) continue;
      names.insert(rule[0].is_string() ? rule[0].get<std::string>() : base::writeCompactJson(rule[0]));
    }
  }
  for (const auto& child : node.children) collectNames(*child, names);
}

// Replaces the first occurrence only; a text without the marker stays as it is.
void replaceOnce(std::string& text, std::string_view marker, const std::string& value) {
  std::size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), value);
}

}  // namespace

std::set<std::string> validatorNamesIn(const WebNode& root) {
  std::set<std::string> names;
  collectNames(root, names);
  return names;
}

// Checks the node itself, then its descendants, stopping at the first match.
bool formActionsIn(const WebNode& root) {
  if (const std::string* handler = root.attributes.find("onclick")) {
    if (handler->find("R$form.") != std::string::npos) return true;
  }
  for (const auto& child : root.children) {
    if (formActionsIn(*child)) return true;
  }
  return false;
}

std::string formRuntime(const std::set<std::string>& names) {
  std::vector<std::string> lines;
  // The app's own validator catalogue, so the browser and the app judge a field alike.
  for (const auto& rule : project::validatorCatalogue()) {
    const std::string name(rule.name);
    // Works from the catalogue, so a requested name it does not contain produces no entry and no
    // error.
    if (!names.contains(name)) continue;
    std::string line = "  " + name + ": (v, a, f) => ";
    // A null result means the field passes, so such a rule accepts a blank value without running
    // its check.
    if (rule.skipsBlank) line += "(v == null || String(v).trim() === '') ? null : ";
    // A custom message sits right after the rule's own arguments: with two arguments it is `a[2]`.
    const std::string index = std::to_string(rule.argumentCount);
    // An empty custom message would read as a pass, so it falls back to the default, as in the app.
    line += "(" + std::string(rule.scriptCheck) + ") ? null : (a[" + index + "] != null && a[" + index +
            "] !== '' ? a[" + index +
            "] : " + base::writeCompactJson(base::Json(std::string(rule.defaultMessage))) + "),";
    lines.push_back(std::move(line));
  }
  std::string out = "const R$formRules = {\n";
  for (std::size_t i = 0; i < lines.size(); ++i) out += lines[i] + "\n";
  out += "};\n";
  out += std::string(embeddedScript("form"));
  return out;
}

std::string storageResetRuntime(const std::string& defaults, const std::string& keys,
                                const std::string& names) {
  std::string out(embeddedScript("store"));
  replaceOnce(out, "/*defaults*/", defaults);
  replaceOnce(out, "/*keys*/", keys);
  replaceOnce(out, "/*names*/", names);
  return out;
}

}  // namespace tovik::web
