/*
 * Decodes the JSON facts of one frame into a ScreenModel and answers questions about its node
 * tree. fromWire reads the frame's own keys, then the nodes in list order, handing each node the
 * id before it and the letters of its parent. Small typed readers treat an absent or null key as
 * unset and throw ScreenFactsError on most wrong types. The tree is not stored as links: lookups
 * go through two indexes built on first use, which hold pointers into the node vector.
 */
#include "agent_tools/vision/screen_model.h"

#include <cmath>

#include "base/json/json.h"

namespace tovik::agent_tools {
namespace {

// Never returns, so callers can use the value right after the check. The prefix places the fault,
// as in "screen facts: node 3: `w` must be a number".
[[noreturn]] void screenFactsMismatch(const std::string& where, const char* key, const char* expected) {
  throw ScreenFactsError("screen facts: " + where + "`" + key + "` must be " + expected);
}

// The member, or none when it is absent or JSON null.
const base::Json* screenMember(const base::Json& map, const char* key) {
  const auto found = map.find(key);
  if (found == map.end() || found->is_null()) return nullptr;
  // Points into the map itself, so it is valid only while the facts are.
  return &*found;
}

// Cuts toward zero: 12.9 becomes 12, and -0.5 becomes 0.
std::int64_t screenTruncated(const base::Json& number) {
  return static_cast<std::int64_t>(std::trunc(number.get<double>()));
}

// Accepts 5 and 5.0 but not 5.5 or an infinite value. Ids, parents and source offsets need this
// test, since cutting off a fraction could make them name something else.
bool screenIsWhole(const base::Json& value) {
  if (value.is_number_integer()) return true;
  if (!value.is_number_float()) return false;
  const double number = value.get<double>();
  return std::isfinite(number) && std::trunc(number) == number;
}

// Takes fractions and cuts them off, unlike the whole-number test used for ids.
std::optional<std::int64_t> screenNumberField(const base::Json& map, const char* key, const std::string& where) {
  const base::Json* value = screenMember(map, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) screenFactsMismatch(where, key, "a number");
  return screenTruncated(*value);
}

std::optional<double> screenRealField(const base::Json& map, const char* key, const std::string& where) {
  const base::Json* value = screenMember(map, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) screenFactsMismatch(where, key, "a number");
  return value->get<double>();
}

std::optional<std::string> screenTextField(const base::Json& map, const char* key, const std::string& where) {
  const base::Json* value = screenMember(map, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) screenFactsMismatch(where, key, "text");
  return value->get<std::string>();
}

// Returns null when the key is absent, so callers must test the result before using it.
const base::Json* screenListField(const base::Json& map, const char* key, const std::string& where) {
  const base::Json* value = screenMember(map, key);
  if (value && !value->is_array()) screenFactsMismatch(where, key, "a list");
  return value;
}

// The letters a node passes on to its descendants.
std::string screenInheritedLetters(const std::string& parentLetters, const std::string& own) {
  // Of a node's own letters only h, o and T pass down. Parent letters "h" and own letters "aTh"
  // give "hT".
  std::string letters;
  for (char c : parentLetters)
    if (letters.find(c) == std::string::npos) letters.push_back(c);
  for (char c : own)
    if ((c == 'h' || c == 'o' || c == 'T') && letters.find(c) == std::string::npos) letters.push_back(c);
  return letters;
}

void readScreenTextStyle(const base::Json& item, ScreenFactNode& node, const std::string& where) {
  const base::Json* style = screenListField(item, "ts", where);
  if (!style) return;
  // The first item is only checked for its type and is not kept.
  if (!style->empty() && !(*style)[0].is_null() && !(*style)[0].is_string())
    screenFactsMismatch(where, "ts", "a list whose first item is text");
  for (std::size_t index : {1u, 2u}) {
    // Short lists and null items leave the field unset: ["x", 14.5] sets fontSize to 14 and no
    // fontWeight.
    if (style->size() <= index || (*style)[index].is_null()) continue;
    if (!(*style)[index].is_number()) screenFactsMismatch(where, "ts", "a list whose second and third items are numbers");
    (index == 1 ? node.fontSize : node.fontWeight) = screenTruncated((*style)[index]);
  }
}

void readScreenSource(const base::Json& item, ScreenFactNode& node, const std::string& where) {
  const base::Json* source = screenListField(item, "s", where);
  if (!source) return;
  // An empty list is refused here, which also makes the access to item 0 below valid.
  if (source->empty()) screenFactsMismatch(where, "s", "a list that is not empty");
  const base::Json& file = (*source)[0];
  if (!file.is_null() && !file.is_string()) screenFactsMismatch(where, "s", "a list whose first item is text");
  if (file.is_string()) node.sourceFile = file.get<std::string>();
  // File and offset are independent, so either can be set without the other; code that needs a
  // full position must test both.
  if (source->size() < 2 || (*source)[1].is_null()) return;
  if (!screenIsWhole((*source)[1])) screenFactsMismatch(where, "s", "a list whose second item is an integer");
  node.sourceOffset = screenTruncated((*source)[1]);
}

void readScreenLists(const base::Json& item, ScreenFactNode& node, const std::string& where) {
  if (const base::Json* more = screenListField(item, "t2", where)) {
    for (const base::Json& entry : *more) {
      if (!entry.is_string()) screenFactsMismatch(where, "t2", "a list of texts");
      node.moreTexts.push_back(entry.get<std::string>());
    }
  }
  if (const base::Json* clip = screenListField(item, "cl", where)) {
    std::vector<std::int64_t> edges;
    for (const base::Json& edge : *clip) {
      if (!edge.is_number()) screenFactsMismatch(where, "cl", "a list of numbers");
      edges.push_back(screenTruncated(edge));
    }
    // Stored only once every edge has passed. An empty list still sets clip, which differs from an
    // absent key.
    node.clip = std::move(edges);
  }
}

// Reads everything about one node except its letters, which fromWire adds because they depend on
// the parent. The position serves only for error messages.
ScreenFactNode readScreenNode(const base::Json& item, std::size_t position, std::optional<std::int64_t> previous) {
  const std::string where = "node " + std::to_string(position) + ": ";
  ScreenFactNode node;
  const base::Json* id = screenMember(item, "i");
  // The id is the one key a node must have; the others may be absent.
  if (!id || !screenIsWhole(*id)) screenFactsMismatch(where, "i", "an integer");
  node.id = screenTruncated(*id);
  node.name = screenTextField(item, "n", where).value_or("?");
  if (const base::Json* parent = screenMember(item, "p")) {
    if (!screenIsWhole(*parent)) screenFactsMismatch(where, "p", "an integer");
    // A negative parent marks a later top-level node.
    if (screenTruncated(*parent) >= 0) node.parentId = screenTruncated(*parent);
  } else {
    // Without "p" the node hangs below the one listed just before it: ids 1, 2, 3 with no "p" form
    // a chain. The first node has no predecessor and becomes a root.
    node.parentId = previous;
  }
  node.x = screenNumberField(item, "x", where).value_or(0);
  node.y = screenNumberField(item, "y", where).value_or(0);
  // Position falls back to 0, but size stays unset, and hasBox relies on that to tell a missing
  // layout from a zero size.
  node.w = screenNumberField(item, "w", where);
  node.h = screenNumberField(item, "h", where);
  node.maxLines = screenNumberField(item, "ml", where);
  // Among these reals "op" is read only for its type check; its value is dropped.
  node.contrast = screenRealField(item, "cr", where);
  node.borderWidth = screenRealField(item, "bw", where);
  node.borderRadius = screenRealField(item, "br", where);
  (void)screenRealField(item, "op", where);
  node.text = screenTextField(item, "t", where);
  node.background = screenTextField(item, "bg", where);
  const base::Json* icon = screenMember(item, "ic");
  // A value that is not a boolean counts as false here instead of throwing.
  node.isIcon = icon && icon->is_boolean() && icon->get<bool>();
  readScreenTextStyle(item, node, where);
  readScreenSource(item, node, where);
  readScreenLists(item, node, where);
  return node;
}

}  // namespace

// Builds the model in one pass over the node list, so a parent has to be listed before its
// children for its letters to reach them.
ScreenModel ScreenModel::fromWire(const base::Json& facts) {
  ScreenModel model;
  if (!facts.is_object()) throw ScreenFactsError("screen facts must be a map");
  const std::string top;
  if (const base::Json* root = screenListField(facts, "root", top)) {
    // Only the first and last items count: [390, 844] gives width 390 and height 844, and [500]
    // gives 500 for both.
    if (root->empty() || !root->front().is_number() || !root->back().is_number())
      screenFactsMismatch(top, "root", "a list of numbers");
    model.width = screenTruncated(root->front());
    model.height = screenTruncated(root->back());
  }
  model.target = screenTextField(facts, "target", top);
  model.viewportHeight = screenNumberField(facts, "vh", top);
  model.documentWidth = screenNumberField(facts, "dw", top);
  model.widestNodeId = screenNumberField(facts, "dwn", top);
  model.layoutLoop = screenNumberField(facts, "lp", top);
  model.layoutLoopNodeId = screenNumberField(facts, "lpn", top);
  model.hydratedVars = screenNumberField(facts, "nv", top);
  model.shaking = screenNumberField(facts, "sh", top);
  model.shakingNodeId = screenNumberField(facts, "shn", top);
  if (const base::Json* errors = screenListField(facts, "err", top))
    for (const base::Json& error : *errors)
      model.scriptErrors.push_back(error.is_string() ? error.get<std::string>() : base::writeCompactJson(error));
  const base::Json* list = screenListField(facts, "n", top);
  // No node list is valid and leaves the nodes empty, so users of the model must cope with that.
  if (!list) return model;
  // What each id passes down, already including all that its own ancestors passed to it.
  std::map<std::int64_t, std::string> inherited;
  std::optional<std::int64_t> previous;
  model.nodes.reserve(list->size());
  for (std::size_t position = 0; position < list->size(); ++position) {
    const base::Json& item = (*list)[position];
    if (!item.is_object()) screenFactsMismatch("", "n", "a list of maps");
    ScreenFactNode node = readScreenNode(item, position, previous);
    const std::string own = screenTextField(item, "f", "node " + std::to_string(position) + ": ").value_or("");
    std::string parentLetters;
    if (node.parentId)
      if (const auto found = inherited.find(*node.parentId); found != inherited.end()) parentLetters = found->second;
    // Stored for every node, even when empty. A repeated id replaces the earlier entry for the
    // nodes that follow.
    inherited[node.id] = screenInheritedLetters(parentLetters, own);
    // A letter can occur twice, as when both node and parent have h; flag tests only ask whether
    // it is present.
    node.flags = own + parentLetters;
    previous = node.id;
    model.nodes.push_back(std::move(node));
  }
  return model;
}

// The address of the first node tells whose pointers the indexes hold. A copied model shares the
// old indexes but has its own vector, so the address differs and the copy builds new ones, leaving
// the original's alone. Adding, removing or reordering nodes after a lookup would leave stale
// pointers here.
const ScreenModel::Indexes& ScreenModel::indexes() const {
  const ScreenFactNode* first = nodes.empty() ? nullptr : nodes.data();
  if (indexes_ && indexedFirst_ == first) return *indexes_;
  auto built = std::make_shared<Indexes>();
  for (const ScreenFactNode& node : nodes) {
    // With repeated ids the last node wins.
    built->byId[node.id] = &node;
    // Children keep list order, and they are filed under the parent id even if no node has it.
    if (node.parentId) built->childrenOf[*node.parentId].push_back(&node);
  }
  indexes_ = std::move(built);
  indexedFirst_ = first;
  return *indexes_;
}

const ScreenFactNode* ScreenModel::nodeById(std::int64_t id) const {
  const auto& byId = indexes().byId;
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->second;
}

// Null means either a top-level node or a parent id that no node carries.
const ScreenFactNode* ScreenModel::parentOf(const ScreenFactNode& node) const {
  return node.parentId ? nodeById(*node.parentId) : nullptr;
}

const std::vector<const ScreenFactNode*>& ScreenModel::childrenOf(const ScreenFactNode& node) const {
  // Shared empty list, so that a leaf can also be answered by reference.
  static const std::vector<const ScreenFactNode*> none;
  const auto& children = indexes().childrenOf;
  const auto found = children.find(node.id);
  return found == children.end() ? none : found->second;
}

// Goes by the absence of a parent id, so a node with an unknown parent is not a root although
// parentOf gives null for it.
std::vector<const ScreenFactNode*> ScreenModel::roots() const {
  std::vector<const ScreenFactNode*> found;
  for (const ScreenFactNode& node : nodes)
    if (!node.parentId) found.push_back(&node);
  return found;
}

bool ScreenModel::introducesFill(const ScreenFactNode& node) const {
  if (!node.background) return false;
  const ScreenFactNode* parent = parentOf(node);
  // Compares the optionals whole, so a parent without a background also differs. The same colour
  // as the parent's gives false.
  return !parent || parent->background != node.background;
}

// Letter v overrules everything else; otherwise text, an icon or a fill of its own is enough.
bool ScreenModel::hasInk(const ScreenFactNode& node) const {
  return !node.nonVisual() && (node.showsContent() || introducesFill(node));
}

// Starts at the node itself, so a Transform counts as moved by itself. The limit ends the walk
// when parent links form a cycle.
bool ScreenModel::movedByTransform(const ScreenFactNode& node) const {
  const ScreenFactNode* walk = &node;
  for (int looked = 0; walk && looked < kScreenAncestorLimit; ++looked, walk = parentOf(*walk))
    if (walk->name == "Transform" || walk->hasFlag('T')) return true;
  return false;
}

}  // namespace tovik::agent_tools
