/*
 * The overlap check is tested against a plain comparison of every pair, on containers filled at
 * random. Each round builds one `ScreenModel`, computes the expected overlaps by brute force, and
 * turns the messages of `checkOverlap` into the same short form, "eA/eB area container". The two
 * lists must agree in order as well as in content, so the sweep may be faster but not different.
 */
#include <gtest/gtest.h>

#include <random>

#include "agent_tools/vision/checks/check_wording.h"
#include "agent_tools/vision/checks/screen_check_functions.h"
#include "base/json/json.h"

namespace tovik::agent_tools {
namespace overlap_sweep_test {

// The scan of every pair of eligible children, in order: the sweep must give exactly this.
std::vector<std::string> pairwiseOverlaps(const ScreenModel& model) {
  std::vector<std::string> found;
  for (const ScreenFactNode& container : model.nodes) {
    // Containers that stack their children, rich text, and containers moved by a transform give no
    // findings, so the reference skips them as a whole.
    if (container.isStack() || container.name == "RichText" || model.movedByTransform(container)) continue;
    std::vector<const ScreenFactNode*> eligible;
    for (const ScreenFactNode* child : model.childrenOf(container))
      if (child->hasBox() && !child->hasAnyFlag("ho") && !child->nonVisual() &&
          (child->showsContent() || model.introducesFill(*child)))
        eligible.push_back(child);
    for (std::size_t i = 0; i < eligible.size(); ++i) {
      for (std::size_t j = i + 1; j < eligible.size(); ++j) {
        const ScreenFactNode& a = *eligible[i];
        const ScreenFactNode& b = *eligible[j];
        const std::string ta = a.text ? trimScreenText(*a.text) : "", tb = b.text ? trimScreenText(*b.text) : "";
        // Two texts are no overlap when one contains the other after trimming, as " Save " and
        // "Save changes" do. The comparison minds case, so "OK" over "ok" still counts.
        if (!ta.empty() && !tb.empty() && (ta.find(tb) != std::string::npos || tb.find(ta) != std::string::npos)) continue;
        const std::int64_t w = std::min(a.x + *a.w, b.x + *b.w) - std::max(a.x, b.x);
        const std::int64_t h = std::min(a.y + *a.h, b.y + *b.h) - std::max(a.y, b.y);
        // Both sides must be positive before multiplying, since two negative gaps would give a
        // positive area. For x 0, width 50 and x 40, width 60 the shared width is min(50, 100) -
        // max(0, 40) = 10. With a shared height of 2 the area is 20 and is reported; an area of
        // exactly 15 is not.
        const std::int64_t area = w > 0 && h > 0 ? w * h : 0;
        if (area > 15)
          found.push_back("e" + std::to_string(a.id) + "/e" + std::to_string(b.id) + " " + std::to_string(area) + " " +
                          container.name);
      }
    }
  }
  return found;
}

std::vector<std::string> sweptOverlaps(const ScreenModel& model) {
  std::vector<std::string> found;
  for (const Finding& finding : checkOverlap(model)) {
    const std::string& m = finding.message;
    // "Name eA and Name eB cover each other over Npx² — Container does not stack its children"
    const std::string over = " cover each other over ", sep = "px² — ";
    const std::size_t cover = m.find(over), px = m.find(sep);
    // Searches backwards from " cover each other over " for the nearest " e", which is the second
    // node's id; the first one comes from `finding.node`. In "Text e3 and Text e7 cover…" this
    // gives "e7".
    const std::string second = m.substr(m.rfind(" e", cover) + 1, cover - m.rfind(" e", cover) - 1);
    const std::string area = m.substr(cover + over.size(), px - cover - over.size());
    const std::string container = m.substr(px + sep.size(), m.find(" does not stack") - px - sep.size());
    found.push_back("e" + std::to_string(finding.node.id) + "/" + second + " " + area + " " + container);
  }
  return found;
}

// `nextId` is shared by all containers of a round, because children name their parent by id and a
// repeated id would mix up the containers.
base::Json randomContainer(std::mt19937& random, int& nextId) {
  base::Json nodes = base::Json::array();
  const int container = nextId++;
  nodes.push_back({{"i", container}, {"n", "Column"}, {"p", -1}, {"w", 400}, {"h", 800}});
  const int children = std::uniform_int_distribution<int>(0, 300)(random);
  const int spread = std::uniform_int_distribution<int>(20, 800)(random);
  const std::vector<std::string> texts{"Save", "Save changes", "OK", "Cancel", "ok", " Save "};
  for (int c = 0; c < children; ++c) {
    base::Json child{{"i", nextId++}, {"n", "Text"}, {"p", container}};
    child["x"] = std::uniform_int_distribution<int>(-10, spread)(random);
    child["y"] = std::uniform_int_distribution<int>(-10, spread)(random);
    child["w"] = std::uniform_int_distribution<int>(0, 60)(random);
    child["h"] = std::uniform_int_distribution<int>(0, 30)(random);
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    // Kinds 0 to 5 get a text, 6 a background, 7 the flag "h" that the reference leaves out, and 8
    // and 9 nothing to show. Together with zero widths and heights, this gives children that must
    // not be reported.
    if (kind < 6) child["t"] = texts[kind];
    if (kind == 6) child["bg"] = "#FF0000";
    if (kind == 7) child["f"] = "h";
    nodes.push_back(child);
  }
  return nodes;
}

TEST(OverlapSweepTest, GivesThePairwiseFindingsInTheirOrderOnRandomContainers) {
  // The fixed seed repeats the same containers on every run with the same standard library, so a
  // failing round can be found again.
  std::mt19937 random(20261217);
  std::size_t compared = 0;
  for (int round = 0; round < 100; ++round) {
    base::Json facts{{"v", 1}, {"n", base::Json::array()}};
    int nextId = 0;
    for (int container = 0; container < 10; ++container)
      for (base::Json& node : randomContainer(random, nextId)) facts["n"].push_back(std::move(node));
    const ScreenModel model = ScreenModel::fromWire(facts);
    const std::vector<std::string> expected = pairwiseOverlaps(model);
    ASSERT_EQ(sweptOverlaps(model), expected) << "round " << round;
    compared += expected.size();
  }
  // Without this, two empty lists would agree in every round and the test would pass without
  // comparing anything.
  EXPECT_GT(compared, 1000u) << "the random containers must overlap often enough to test anything";
}

}  // namespace overlap_sweep_test
}  // namespace tovik::agent_tools
