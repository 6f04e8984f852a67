#include "quillon/views/build_owner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quillon/embedding/headless_host.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/global_key.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/stateless_view.h"

namespace quillon {
namespace build_owner_test {

// A view whose state builds what its function makes of the state's flag; it counts its builds
// and may run a step of the test while it builds.
class Flagged : public StatefulView {
 public:
  using Builder = std::function<ViewRef(bool flag)>;
  explicit Flagged(Builder builder, KeyRef key = nullptr)
      : StatefulView(std::move(key)), builder(std::move(builder)) {}
  std::unique_ptr<State> createState() const override;
  Builder builder;
};

class FlaggedState : public StateOf<Flagged> {
 public:
  bool flag = false;
  int builds = 0;
  std::function<void()> duringBuild;
  ViewRef build(BuildContext&) override {
    ++builds;
    if (duringBuild) std::exchange(duringBuild, nullptr)();
    return view().builder(flag);
  }
};

std::unique_ptr<State> Flagged::createState() const { return std::make_unique<FlaggedState>(); }

// Another kind of view: an element of a Flagged cannot take its place, so taking over a key of
// one unmounts the Flagged's element.
class Plain : public StatelessView {
 public:
  explicit Plain(KeyRef key) : StatelessView(std::move(key)) {}
  ViewRef build(BuildContext&) const override { return makeView<SizedBox>(1.0, 1.0); }
};

ViewRef leaf(bool) { return makeView<SizedBox>(1.0, 1.0); }

ViewRef deeper(ViewRef child, int levels) {
  for (int i = 0; i < levels; ++i) child = makeView<Center>(child);
  return child;
}

enum class DuringTheTake { nothing, markAnEarlierElement, buildAnInnerScope };

// The dirty list holds, shallowest first, a holder, its three keyed children, a taker and a late
// element. The holder's build lets the children go; the taker's build takes their keys for views
// of another kind, which unmounts the children while the pass stands past them in the list.
TEST(BuildOwnerTest, ElementsLeavingTheDirtyListDuringABuildLeaveTheRestBuiltAndTheListWhole) {
  for (DuringTheTake during :
       {DuringTheTake::nothing, DuringTheTake::markAnEarlierElement, DuringTheTake::buildAnInnerScope}) {
    HeadlessHost host({200, 200});
    BuildOwner& owner = host.binding().buildOwner();
    std::vector<KeyRef> childKeys;
    for (const char* label : {"a", "b", "c"}) childKeys.push_back(std::make_shared<GlobalKey>(label));
    const KeyRef holderKey = std::make_shared<GlobalKey>("holder");
    const KeyRef takerKey = std::make_shared<GlobalKey>("taker");
    const KeyRef lateKey = std::make_shared<GlobalKey>("late");
    auto holder = makeView<Flagged>(
        [childKeys](bool letGo) {
          ViewList children;
          if (!letGo)
            for (const KeyRef& key : childKeys) children.push_back(makeView<Flagged>(leaf, key));
          return makeView<Column>(children);
        },
        holderKey);
    auto taker = makeView<Flagged>(
        [childKeys](bool take) {
          ViewList children;
          if (take)
            for (const KeyRef& key : childKeys) children.push_back(makeView<Plain>(key));
          return makeView<Column>(children);
        },
        takerKey);
    host.render(
        makeView<Column>(ViewList{holder, deeper(taker, 3), deeper(makeView<Flagged>(leaf, lateKey), 4)}));
    const auto stateOf = [&owner](const KeyRef& key) {
      return static_cast<FlaggedState*>(owner.elementForGlobalKey(key)->stateOrNull());
    };
    FlaggedState* holderState = stateOf(holderKey);
    FlaggedState* takerState = stateOf(takerKey);
    FlaggedState* lateState = stateOf(lateKey);
    ASSERT_TRUE(holderState && takerState && lateState);

    holderState->setState([&] { holderState->flag = true; });
    for (const KeyRef& key : childKeys) stateOf(key)->setState();
    takerState->setState([&] { takerState->flag = true; });
    if (during == DuringTheTake::markAnEarlierElement)
      takerState->duringBuild = [&] { holderState->setState(); };
    if (during == DuringTheTake::buildAnInnerScope) {
      takerState->duringBuild = [&] {
        owner.buildScope(nullptr);
        holderState->setState();
      };
    }
    lateState->setState();
    const int lateBuilds = lateState->builds;
    host.pump();

    EXPECT_EQ(lateState->builds, lateBuilds + 1) << int(during);
    EXPECT_FALSE(owner.elementForGlobalKey(lateKey)->dirty()) << int(during);
    EXPECT_FALSE(owner.hasDirtyElements()) << int(during);
    for (const KeyRef& key : childKeys)
      EXPECT_TRUE(dynamic_cast<const Plain*>(&owner.elementForGlobalKey(key)->view()));
    // Nothing is left marked without a place in the list: a later change still builds.
    lateState->setState();
    host.pump();
    EXPECT_EQ(lateState->builds, lateBuilds + 2) << int(during);
  }
}

// Each of many dirty elements marks another, deeper one while it builds, as a document's states
// do: the pass builds them all shallowest first, and keeping that order costs a few steps per
// element however many there are, not a sort of the rest after each.
TEST(BuildOwnerTest, APassWhereEachElementMarksAnotherKeepsDepthOrderAtACostLinearInTheElements) {
  for (int count : {250, 2000}) {
    HeadlessHost host({200, 200});
    BuildOwner& owner = host.binding().buildOwner();
    std::vector<KeyRef> markers;
    std::vector<KeyRef> partners;
    ViewList top;
    ViewList below;
    for (int i = 0; i < count; ++i) {
      markers.push_back(std::make_shared<GlobalKey>("m" + std::to_string(i)));
      partners.push_back(std::make_shared<GlobalKey>("p" + std::to_string(i)));
      top.push_back(makeView<Flagged>(leaf, markers.back()));
      below.push_back(makeView<Flagged>(leaf, partners.back()));
    }
    top.push_back(deeper(makeView<Column>(below), 3));
    host.render(makeView<Column>(top));
    const auto elementOf = [&owner](const KeyRef& key) { return owner.elementForGlobalKey(key); };
    const auto stateOf = [&](const KeyRef& key) { return static_cast<FlaggedState*>(elementOf(key)->stateOrNull()); };
    std::vector<int> builtDepths;
    for (int i = 0; i < count; ++i) {
      FlaggedState* partner = stateOf(partners[std::size_t(i)]);
      const int partnerDepth = elementOf(partners[std::size_t(i)])->depth();
      partner->duringBuild = [&builtDepths, partnerDepth] { builtDepths.push_back(partnerDepth); };
      FlaggedState* marker = stateOf(markers[std::size_t(i)]);
      const int markerDepth = elementOf(markers[std::size_t(i)])->depth();
      marker->duringBuild = [&builtDepths, markerDepth, partner] {
        builtDepths.push_back(markerDepth);
        partner->setState();
      };
      marker->setState();
    }
    owner.orderingSteps = 0;
    host.pump();

    ASSERT_EQ(builtDepths.size(), std::size_t(2 * count));
    EXPECT_TRUE(std::is_sorted(builtDepths.begin(), builtDepths.end())) << count;
    EXPECT_LE(owner.orderingSteps, std::size_t(8 * count)) << count;
    EXPECT_FALSE(owner.hasDirtyElements());
  }
}

}  // namespace build_owner_test
}  // namespace quillon
