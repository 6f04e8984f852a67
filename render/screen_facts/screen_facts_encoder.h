#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/json/json_fwd.h"
#include "render/screen_facts/screen_node.h"

namespace quillon {
class RenderObject;
}

namespace tovik::render {

// The screen facts document (wire version 1) for the nodes `collectScreenFacts` gave for `root`:
// {"v":1,"root":[w,h],"n":[...]}, keys in their fixed order.
base::Json encodeScreenFacts(const std::vector<ScreenNode>& nodes, const quillon::RenderObject& root);

// What is on screen below `root`, collected and encoded as compact JSON text.
std::string screenFactsJson(quillon::RenderObject& root);

// The same text written a piece at a time, for a tree that holds only a part of its rows at once:
// each piece is a walk of the tree as it is then, of which the nodes `keep` takes (all without
// it) are written, numbered on from those before. The pieces' nodes, in order, must be those one
// walk of the whole tree would give.
class ScreenFactsJsonWriter {
 public:
  explicit ScreenFactsJsonWriter(const quillon::RenderObject& root);
  void add(quillon::RenderObject& root, const std::function<bool(const ScreenNode&)>& keep);
  std::string finish() &&;

 private:
  std::string out_;
  bool first_ = true;
  int next_ = 0;
  // The entries still open for children: depth and index, shallowest first.
  std::vector<std::pair<int, int>> open_;
};

// A text cut to its first 120 UTF-16 code units and "…" when longer; a pair is never split.
std::string screenFactsCutText(const std::string& text);

// Rounded to one decimal place, halves upwards, from the exact value of `value`.
double screenFactsOneDecimal(double value);

}  // namespace tovik::render
