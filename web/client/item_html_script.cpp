/*
 * Turns a row's node tree into one string concatenation in script form, in a single depth-first
 * walk. Fixed text collects in a pending buffer, and each script piece first flushes that buffer,
 * so the parts stay in document order. The same walk fills the action list and the set of
 * variables read, which is why the expression and its side tables always come from one `Writer`
 * run.
 */
#include "web/client/item_html_script.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/reactive/js_emitter.h"

namespace tovik::web {

namespace item_html_script {

// An attribute or style value computed in the browser. `flag` marks an attribute that is either
// present with an empty value or absent.
struct BoundValue {
  std::string name;
  std::string script;
  bool flag = false;
};

class Writer {
 public:
  Writer(ItemEmitter& emitter, const VariablePtr& index, const ScriptKey& keyOf)
      : emitter_(emitter), index_(index), keyOf_(keyOf) {}

  ItemHtmlScript write(const WebNode& row) {
    // This must be known before the walk starts, because the row's first opening tag already
    // depends on it.
    hasEvents_ = itemHasEvents(row);
    node(row);
    flush();
    result_.expression = parts_.empty() ? "''" : join();
    // The result is moved out, so a `Writer` serves for one row only.
    return std::move(result_);
  }

 private:
  void literal(std::string_view text) { pending_ += text; }
  // Fixed text, then `_i`, then fixed text becomes three parts, joined as `'...' + _i + '...'`.
  void expression(std::string script) {
    flush();
    parts_.push_back(std::move(script));
  }
  void flush() {
    if (pending_.empty()) return;
    parts_.push_back(jsQuoted(pending_));
    pending_.clear();
  }
  std::string join() const {
    std::string out;
    // The parts are joined with a bare `+`, so each script part has to bind tighter than that: a
    // plain name, a call, or a conditional in its own parentheses.
    for (std::size_t i = 0; i < parts_.size(); ++i) out += (i ? " + " : "") + parts_[i];
    return out;
  }

  void addReads(const VariableSet& reads) {
    for (const auto& variable : reads.items()) {
      if (variable != index_) result_.reads.add(variable);
    }
  }

  std::optional<std::string> valueOf(const Binding& binding) {
    auto value = bindingValueJs(
        binding, keyOf_,
        [this](const language::TovikExpressionContext& expression) { return emitter_.statements(expression); },
        result_.usesColorCoerce);
    if (!value) return std::nullopt;
    addReads(value->reads);
    // A binding straight to the index variable reads the row function's parameter.
    if (binding.variable == index_) return replaceIndexRead(value->script);
    return value->script;
  }

  // With the index stored under the key `k`, the script `R$op.t(state.k)` becomes `R$op.t(_i)`. A
  // script without that read comes back unchanged.
  std::string replaceIndexRead(std::string script) const {
    const std::string read = "state." + keyOf_(*index_);
    std::size_t at = script.find(read);
    if (at != std::string::npos) script.replace(at, read.size(), "_i");
    return script;
  }

  // Collects the values for one target. Bindings without a name, those with a `state`, and those
  // for which no script can be made are skipped. When two bindings share a name, the later value
  // wins but keeps the earlier one's position, so a name is written once.
  std::vector<BoundValue> boundOf(const WebNode& node, BindTarget target) {
    std::vector<BoundValue> bound;
    for (const Binding& binding : node.bindings) {
      if (binding.target != target || !binding.name || binding.state) continue;
      std::optional<std::string> script = valueOf(binding);
      if (!script) continue;
      BoundValue value{*binding.name, std::move(*script),
                       target == BindTarget::attribute && binding.coerce == std::optional<std::string>("flag")};
      auto same = std::find_if(bound.begin(), bound.end(), [&](const BoundValue& b) { return b.name == value.name; });
      if (same != bound.end())
        *same = std::move(value);
      else
        bound.push_back(std::move(value));
    }
    return bound;
  }

  void node(const WebNode& node) {
    // Works on a copy, because the tree is const and the written attributes differ from the node's
    // own.
    AttributeMap attributes = node.attributes;
    attributes.erase("data-hover-bg");
    for (const Binding& binding : node.bindings) {
      if (binding.target != BindTarget::event) continue;
      // The number is taken before the push, so it equals the binding's position: the first
      // element with an event gets 0, the next one 1.
      attributes.set("data-tovik-act", std::to_string(result_.actions.size()));
      // The list points into the row tree, so the tree must outlive the returned `ItemHtmlScript`.
      result_.actions.push_back(&binding);
      break;
    }
    std::vector<BoundValue> attributeValues = boundOf(node, BindTarget::attribute);
    std::vector<BoundValue> styleValues = boundOf(node, BindTarget::style);

    literal("<" + node.tag);
    // Only the row's outermost element carries the index. `first_` is cleared before the recursion
    // into the children, so they fail this test.
    if (first_ && hasEvents_) {
      literal(" data-tovik-i=\"");
      expression("_i");
      literal("\"");
    }
    first_ = false;
    staticAttributes(node, attributes, attributeValues);
    boundAttributes(node, attributeValues);
    styleAttribute(node, styleValues);
    literal(">");
    content(node);
    for (const auto& child : node.children) this->node(*child);
    // These elements have no closing tag in HTML, so none is written for them.
    static constexpr std::array<std::string_view, 4> voidTags = {"img", "input", "br", "hr"};
    if (std::find(voidTags.begin(), voidTags.end(), node.tag) == voidTags.end()) literal("</" + node.tag + ">");
  }

  // Writes the fixed attributes that no binding replaces. Leaving out the bound ones avoids the
  // same attribute appearing twice, where a browser would keep the first.
  void staticAttributes(const WebNode& node, const AttributeMap& attributes, const std::vector<BoundValue>& bound) {
    auto isBound = [&](const std::string& name) {
      return std::any_of(bound.begin(), bound.end(), [&](const BoundValue& b) { return b.name == name; });
    };
    // A bound link decides its own target from the address each row gets.
    const bool boundLink = node.tag == "a" && isBound("href");
    for (const auto& [name, value] : attributes) {
      if (isBound(name) || (boundLink && (name == "target" || name == "rel"))) continue;
      literal(" " + name + "=\"" + escapeAttr(isUrlAttribute(name) ? safeUrl(value) : value) + "\"");
    }
  }

  // Writes each bound attribute as fixed text around an escaped value. For flags even the leading
  // space and the name sit inside the script, so a false value leaves no trace in the tag.
  void boundAttributes(const WebNode& node, const std::vector<BoundValue>& bound) {
    for (const BoundValue& value : bound) {
      if (value.flag) {
        expression("(R$op.t(" + value.script + ") ? ' " + value.name + "=\"\"' : '')");
        continue;
      }
      literal(" " + value.name + "=\"");
      expression(isUrlAttribute(value.name) ? "_resc(_rurl(" + value.script + "))" : "_resc(" + value.script + ")");
      literal("\"");
      if (value.name == "href" && node.tag == "a") {
        // An address that contains `://` or starts with `//` opens in a new tab; a relative one
        // such as `about` adds nothing. The outer parentheses keep the conditional from taking in
        // the rest of the concatenation.
        expression("(/:\\/\\/|^\\/\\//.test(" + value.script +
                   ") ? ' target=\"_blank\" rel=\"noopener noreferrer\"' : '')");
      }
    }
  }

  // Writes fixed and bound styles into one attribute. A bound value takes the place of the fixed
  // property with the same name, and bound properties without a fixed twin follow at the end. With
  // neither kind, no attribute is written.
  void styleAttribute(const WebNode& node, const std::vector<BoundValue>& bound) {
    if (node.styles.empty() && bound.empty()) return;
    literal(" style=\"");
    auto boundValue = [&](const std::string& name) -> const BoundValue* {
      for (const BoundValue& value : bound) {
        if (value.name == name) return &value;
      }
      return nullptr;
    };
    auto boundProperty = [&](const BoundValue& value) {
      literal(value.name + ": ");
      expression("_resc(" + value.script + ")");
      literal("; ");
    };
    for (const auto& [name, value] : node.styles) {
      if (const BoundValue* dynamic = boundValue(name)) {
        boundProperty(*dynamic);
      } else {
        literal(name + ": " + escapeAttr(value) + "; ");
      }
    }
    for (const BoundValue& value : bound) {
      if (!node.styles.contains(value.name)) boundProperty(value);
    }
    literal("\"");
  }

  // Writes the element's own text ahead of its children. The first text binding decides: its
  // expression comes before its variable, and either one replaces the fixed text. A text binding
  // with neither falls back to the fixed content, where `text` is escaped and `rawHtml` is written
  // as it stands.
  void content(const WebNode& node) {
    for (const Binding& binding : node.bindings) {
      if (binding.target != BindTarget::text) continue;
      if (binding.expression) {
        std::string script = emitter_.valueOf(*binding.expression);
        addReads(readsOf(*binding.expression));
        // A wrap of `f($1)` around the script `_i` gives `f(_i)`. The escaper goes around the
        // wrapped result, so whatever the wrap adds is escaped as well.
        if (binding.wrap) script = replaceAll(*binding.wrap, "$1", script);
        expression("_resc(" + script + ")");
        return;
      }
      if (binding.variable) {
        std::string script = binding.variable == index_ ? "_i" : emitter_.readVariable(binding.variable);
        // The index is the row function's parameter and not page state, so it must not be listed
        // as a read.
        if (binding.variable != index_) result_.reads.add(binding.variable);
        if (binding.wrap) script = replaceAll(*binding.wrap, "$1", script);
        expression("_resc(" + script + ")");
        return;
      }
      break;
    }
    if (node.text) {
      literal(escapeText(*node.text));
    } else if (node.rawHtml) {
      literal(*node.rawHtml);
    }
  }

  static std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
      text.replace(at, from.size(), to);
      // Continuing after the inserted text keeps a `$1` inside the script from being replaced
      // again, which could otherwise loop without end.
      at += to.size();
    }
    return text;
  }

  // These three are borrowed, so the caller's objects must live as long as the writer.
  // `itemHtmlScript` uses the writer within one statement, which keeps to that.
  ItemEmitter& emitter_;
  const VariablePtr& index_;
  const ScriptKey& keyOf_;
  ItemHtmlScript result_;
  std::vector<std::string> parts_;
  std::string pending_;
  bool first_ = true;
  bool hasEvents_ = false;
};

}  // namespace item_html_script

ItemHtmlScript itemHtmlScript(const WebNode& row, ItemEmitter& emitter, const VariablePtr& index,
                              const ScriptKey& keyOf) {
  return item_html_script::Writer(emitter, index, keyOf).write(row);
}

}  // namespace tovik::web
