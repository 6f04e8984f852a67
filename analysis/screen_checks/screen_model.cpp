/*
 * Decodes the JSON facts of one frame into a flat list of nodes and answers questions about their
 * parents. Decoding is lenient: a missing or wrongly typed value becomes a default or stays unset,
 * and an entry that is not an object is skipped. Nodes keep the input order, which matters because
 * parents and inherited flags are resolved from the entries already read.
 */
#include "analysis/screen_checks/screen_model.h"

#include "base/json/json.h"

namespace tovik::analysis {
namespace {

// Goes through double, so a fractional number is accepted and cut toward zero: 12.9 gives 12.
std::optional<std::int64_t> screenWireInteger(const base::Json& map, const char* key) {
  const auto found = map.find(key);
  if (found == map.end() || !found->is_number()) return std::nullopt;
  return static_cast<std::int64_t>(found->get<double>());
}

std::optional<std::string> screenWireText(const base::Json& map, const char* key) {
  const auto found = map.find(key);
  if (found == map.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The letters a node passes on to its descendants.
std::string screenInheritedLetters(const std::string& parentLetters, const std::string& own) {
  // Takes over what the parent already passes on, then adds only h, o and T from the node's own
  // flags, each once. With "h" from the parent and "oxo" of its own, the result is "ho".
  std::string letters;
  for (char c : parentLetters)
    if (letters.find(c) == std::string::npos) letters.push_back(c);
  for (char c : own)
    if ((c == 'h' || c == 'o' || c == 'T') && letters.find(c) == std::string::npos) letters.push_back(c);
  return letters;
}

}  // namespace

ScreenModel ScreenModel::fromWire(const base::Json& facts) {
  ScreenModel model;
  if (!facts.is_object()) return model;
  if (const auto root = facts.find("root"); root != facts.end() && root->is_array() && !root->empty()) {
    if (root->front().is_number()) model.width = static_cast<std::int64_t>(root->front().get<double>());
    if (root->back().is_number()) model.height = static_cast<std::int64_t>(root->back().get<double>());
  }
  model.target = screenWireText(facts, "target");
  const auto list = facts.find("n");
  if (list == facts.end() || !list->is_array()) return model;
  std::map<std::int64_t, std::string> inherited;
  std::optional<std::int64_t> previous;
  for (const base::Json& item : *list) {
    if (!item.is_object()) continue;
    ScreenFactNode node;
    node.id = screenWireInteger(item, "i").value_or(0);
    node.name = screenWireText(item, "n").value_or("?");
    const std::optional<std::int64_t> p = screenWireInteger(item, "p");
    // Without a "p" key the parent is the node read just before. A "p" that is present but
    // negative or not a number makes the node a root instead.
    node.parentId = item.contains("p") ? p : previous;
    if (node.parentId && *node.parentId < 0) node.parentId.reset();
    node.x = screenWireInteger(item, "x").value_or(0);
    node.y = screenWireInteger(item, "y").value_or(0);
    node.w = screenWireInteger(item, "w");
    node.h = screenWireInteger(item, "h");
    node.text = screenWireText(item, "t");
    node.isIcon = item.contains("ic") && item["ic"] == true;
    node.background = screenWireText(item, "bg");
    if (const auto s = item.find("s"); s != item.end() && s->is_array()) {
      if (s->size() > 0 && (*s)[0].is_string()) node.sourceFile = (*s)[0].get<std::string>();
      if (s->size() > 1 && (*s)[1].is_number()) node.sourceOffset = static_cast<std::int64_t>((*s)[1].get<double>());
    }
    const std::string own = screenWireText(item, "f").value_or("");
    std::string parentLetters;
    // The parent must come earlier in the list for its letters to be found; otherwise the node
    // inherits none.
    if (node.parentId)
      if (const auto found = inherited.find(*node.parentId); found != inherited.end()) parentLetters = found->second;
    inherited[node.id] = screenInheritedLetters(parentLetters, own);
    node.flags = own + parentLetters;
    previous = node.id;
    // Stores an index, not a pointer, since nodes may reallocate while it grows. If an id repeats,
    // lookups return the last node with it.
    model.byId_[node.id] = model.nodes.size();
    model.nodes.push_back(std::move(node));
  }
  return model;
}

const ScreenFactNode* ScreenModel::nodeById(std::int64_t id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : &nodes[found->second];
}

const ScreenFactNode* ScreenModel::parentOf(const ScreenFactNode& node) const {
  return node.parentId ? nodeById(*node.parentId) : nullptr;
}

bool ScreenModel::introducesFill(const ScreenFactNode& node) const {
  if (!node.background) return false;
  const ScreenFactNode* parent = parentOf(node);
  // Backgrounds are compared as plain text, and an unset parent background counts as different. A
  // node whose parent cannot be found also introduces its fill.
  return !parent || parent->background != node.background;
}

}  // namespace tovik::analysis
