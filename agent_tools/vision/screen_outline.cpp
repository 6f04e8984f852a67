/*
 * Writes a model as an indented text outline, one line per element worth showing. The walk starts
 * at the roots, leaves out plain wrappers, and folds neighbouring siblings of the same structure
 * into one line with a count. Structure is compared through signature strings, cached per node.
 * Because repeated ids can make the tree loop, the walks combine a depth limit with a set of nodes
 * already met.
 */
#include "agent_tools/vision/screen_outline.h"

#include <map>
#include <set>

#include "agent_tools/vision/checks/check_wording.h"
#include "agent_tools/vision/screen_model.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {
namespace {

// Facts whose ids repeat can link a node below itself; no walk goes deeper than this.
constexpr int kOutlineDepthLimit = 1000;
constexpr std::size_t kRunIdsShown = 3;
constexpr std::size_t kAlsoTextsShown = 6;

// Good for one write(): written_ is not cleared, so a second call would give only the headline. It
// keeps a reference to the model, which must outlive it.
class OutlineWriter {
 public:
  explicit OutlineWriter(const ScreenModel& model) : model_(model) {}

  std::string write() {
    text_ = headline() + "\n\n";
    for (const ScreenFactNode* root : model_.roots()) writeNode(*root, 0, 0);
    return std::string(base::trimEnd(text_));
  }

 private:
  std::string headline() const {
    std::string line = "## Screen — viewport " + std::to_string(model_.width) + "×" + std::to_string(model_.height);
    if (model_.documentWidth && *model_.documentWidth > model_.width)
      line += ", document " + std::to_string(*model_.documentWidth) + " wide — horizontal scroll";
    // A script error takes the place of the hydration note; the two never appear together.
    if (!model_.scriptErrors.empty()) {
      line += ", SCRIPT ERROR: " + model_.scriptErrors.front();
    } else if (model_.hydratedVars) {
      line += ", hydrated (" + std::to_string(*model_.hydratedVars) + " vars)";
    }
    if (model_.shaking && *model_.shaking >= 1)
      line += ", SHAKING: " + std::to_string(*model_.shaking) + " element" + (*model_.shaking == 1 ? "" : "s");
    return line;
  }

  // Inherited letters count as well, so a bare wrapper below an h ancestor is kept. A wrapper goes
  // only if it has no content, fill or letters, has a parent, and has fewer than two children.
  bool worthKeeping(const ScreenFactNode& node) const {
    if (node.nonVisual()) return false;
    return node.showsContent() || model_.introducesFill(node) || !node.flags.empty() || !node.parentId ||
           model_.childrenOf(node).size() >= 2;
  }

  // Depth is the indentation and level the true nesting. They part at a left-out wrapper, whose
  // children move up to its indentation while the level still grows toward the limit.
  void writeNode(const ScreenFactNode& node, int depth, int level) {
    if (level >= kOutlineDepthLimit || !written_.insert(&node).second) return;
    const bool kept = worthKeeping(node);
    if (kept) text_ += line(node, depth, model_.introducesFill(node)) + "\n";
    writeChildren(node, kept ? depth + 1 : depth, level + 1);
  }

  void writeChildren(const ScreenFactNode& node, int depth, int level) {
    const std::vector<const ScreenFactNode*>& children = model_.childrenOf(node);
    for (std::size_t i = 0; i < children.size();) {
      // Only neighbours are compared, each with the first of the run: A A B A gives a run of two,
      // then B, then A alone.
      std::size_t end = i + 1;
      while (end < children.size() && sameRun(*children[i], *children[end])) ++end;
      if (end - i == 1) {
        writeNode(*children[i], depth, level);
      } else {
        writeRun(std::vector<const ScreenFactNode*>(children.begin() + i, children.begin() + end), depth, level);
      }
      i = end;
    }
  }

  // The first element stands for the run and is written with its subtree, without the worthKeeping
  // test. The others add just an id and a text, so differences in their position or colour do not
  // show.
  void writeRun(const std::vector<const ScreenFactNode*>& run, int depth, int level) {
    const ScreenFactNode& first = *run.front();
    if (level >= kOutlineDepthLimit || !written_.insert(&first).second) return;
    std::string ids;
    // Five elements from e4 on give "e4,e5,e6,…".
    for (std::size_t i = 0; i < run.size() && i < kRunIdsShown; ++i)
      ids += (i ? ",e" : "e") + std::to_string(run[i]->id);
    if (run.size() > kRunIdsShown) ids += ",…";
    text_ += line(first, depth, model_.introducesFill(first)) + "   ← ×" + std::to_string(run.size()) + " (" + ids + ")\n";
    writeChildren(first, depth + 1, level + 1);
    std::vector<std::string> texts;
    // Starts at 1 because the first element's texts already appear in its own subtree.
    for (std::size_t i = 1; i < run.size(); ++i) {
      // Fresh for each element, so a search is not cut short by nodes an earlier one visited.
      std::set<const ScreenFactNode*> seen;
      if (std::optional<std::string> found = firstText(*run[i], seen, 0))
        texts.push_back("\"" + clipScreenText(*found, 28) + "\"");
    }
    if (texts.empty()) return;
    std::string also = std::string(2 * (depth + 1), ' ') + "also: ";
    for (std::size_t i = 0; i < texts.size() && i < kAlsoTextsShown; ++i) also += (i ? " · " : "") + texts[i];
    if (texts.size() > kAlsoTextsShown) also += " …";
    text_ += also + "\n";
  }

  // Depth first, the node before its children, so the text found is the earliest in outline order.
  std::optional<std::string> firstText(const ScreenFactNode& node, std::set<const ScreenFactNode*>& seen, int level) const {
    if (level >= kOutlineDepthLimit || !seen.insert(&node).second) return std::nullopt;
    if (node.text && !node.text->empty()) return node.text;
    for (const ScreenFactNode* child : model_.childrenOf(node))
      if (std::optional<std::string> found = firstText(*child, seen, level + 1)) return found;
    return std::nullopt;
  }

  bool sameRun(const ScreenFactNode& a, const ScreenFactNode& b) {
    if (signature(a) != signature(b)) return false;
    // Leaves must also match in size, since their signature holds little more than a name;
    // elements with children may differ in size.
    return !model_.childrenOf(a).empty() || (a.w == b.w && a.h == b.h);
  }

  // The references stay valid while more signatures are added, because std::map does not move its
  // entries. sameRun relies on this when it compares two results.
  const std::string& signature(const ScreenFactNode& node) {
    if (const auto known = signatures_.find(&node); known != signatures_.end()) return known->second;
    std::set<const ScreenFactNode*> open;
    std::string built = signatureOf(node, open, 0);
    return signatures_.emplace(&node, std::move(built)).first->second;
  }

  // A node met again inside its own subtree (repeated ids) adds only its name.
  std::string signatureOf(const ScreenFactNode& node, std::set<const ScreenFactNode*>& open, int level) {
    // A Row holding an icon named Icon and a Text gives "Row(Icon#i,Text,)". Text, size and colour
    // stay out, so list items with different contents still match.
    std::string sign = node.name + (node.isIcon ? "#i" : "");
    const std::vector<const ScreenFactNode*>& children = model_.childrenOf(node);
    if (children.empty() || level >= kOutlineDepthLimit || !open.insert(&node).second) return sign;
    sign += "(";
    for (const ScreenFactNode* child : children) {
      const auto known = signatures_.find(child);
      sign += (known != signatures_.end() ? known->second : signatureOf(*child, open, level + 1)) + ",";
    }
    // The set holds only the current path, so a node is cut short below itself but not in a
    // separate branch.
    open.erase(&node);
    return sign + ")";
  }

  std::string line(const ScreenFactNode& node, int depth, bool fill) const {
    std::string out = std::string(2 * depth, ' ') + nodeLabel(node);
    if (!node.hasBox()) {
      out += " (not laid out)";
    } else {
      out += " " + std::to_string(node.x) + "," + std::to_string(node.y) + " " + std::to_string(*node.w) + "×" +
             std::to_string(*node.h);
    }
    // For an icon its text is not printed.
    if (node.isIcon) {
      out += " icon";
    } else if (node.text) {
      out += " \"" + clipScreenText(*node.text, 40) + "\"";
      for (const std::string& more : node.moreTexts) out += " · \"" + clipScreenText(more, 40) + "\"";
    }
    if (fill) out += " bg:" + node.background.value_or("");
    if (node.hasFlag('a')) out += " tap";
    if (node.contrast) out += " !contrast " + formatScreenRatio(*node.contrast);
    if (node.hasFlag('c')) out += " ⋯cut";
    // This mark needs text as well as the letter, unlike the other letter marks.
    if (node.hasFlag('?') && node.text) out += " bg:?";
    if (node.hasAnyFlag("ho")) out += " hidden";
    if (!node.hasBox()) out += " !not-laid-out";
    return out;
  }

  const ScreenModel& model_;
  std::string text_;
  // Nodes already written, by address, so distinct nodes with the same id are each written.
  std::set<const ScreenFactNode*> written_;
  std::map<const ScreenFactNode*, std::string> signatures_;
};

}  // namespace

std::string describeScreen(const ScreenModel& model) { return OutlineWriter(model).write(); }

}  // namespace tovik::agent_tools
