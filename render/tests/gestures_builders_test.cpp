#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/interaction/dismissible.h"
#include "quillon/theme/ink_well.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/gestures/tovik_pointer_builders.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/runtime/actions/tovik_actions.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/pipeline_test_support.h"
#include "render/tests/scoped_builders.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using testing::parse;

// A 100×100 box, the pointer target of the gesture documents.
class GestureTargetBuilder : public TovikWidgetBuilder {
 public:
  GestureTargetBuilder() : TovikWidgetBuilder("GestureTarget") {}
  quillon::ViewRef build(const TovikParamsPtr&, const quillon::ViewRef&) const override {
    return std::make_shared<quillon::SizedBox>(100.0, 100.0, std::make_shared<quillon::ColoredBox>(quillon::colors::black));
  }
};

// A callback variable that keeps the named arguments of every call.
struct Recorder {
  std::vector<language::TovikMapPtr> calls;
  language::TovikCallbackVariablePtr callback() {
    return std::make_shared<language::TovikCallbackVariable>(
        std::vector<std::string>{},
        std::vector<language::TovikCallbackVariable::Statement>{[this](const language::TovikMapPtr& args) {
          calls.push_back(args);
          return TovikValue();
        }});
  }
  std::vector<std::string> keys(std::size_t call) const {
    std::vector<std::string> names;
    if (calls.at(call))
      for (const auto& [key, value] : calls.at(call)->entries()) names.push_back(key.asText());
    return names;
  }
  double arg(std::size_t call, const std::string& key) const { return calls.at(call)->get(key).asDouble(); }
};

// Finds the first element below `from` whose view is a V.
template <class V>
const V* findView(quillon::Element& from) {
  if (auto* view = dynamic_cast<const V*>(&from.view())) return view;
  const V* found = nullptr;
  from.visitChildren([&](quillon::Element& child) {
    if (!found) found = findView<V>(child);
  });
  return found;
}

class GesturesTest : public testing::PipelineTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    scopedBuilders_.add({std::make_shared<GestureTargetBuilder>()});
    // Frames are stamped with the fake clock, started at real time so stamps grow across tests.
    clock.advance(std::chrono::steady_clock::now().time_since_epoch());
  }
  void pumpAt() {
    host.binding().drawFrame(std::chrono::duration_cast<quillon::FrameDuration>(clock.now().time_since_epoch()));
  }

  // Shows the document under an action handler, with `cb` bound to the recorder.
  void show(const std::string& document) {
    root = parse(document);
    mountTovikElement(*root);
    if (const TovikValue* cb = root->params.find("cb"))
      cb->objectPtr<language::TovikSubscribeVariable>()->setValue(TovikValue(recorder.callback()));
    host.setRootView(quillon::makeView<TovikActions>(
        [this](const std::string& action) {
          actions.push_back(action);
          return true;
        },
        quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), quillon::makeView<TovikBuilder>(root))));
    host.pump();
  }
  quillon::Element& tree() { return *host.binding().rootElement(host.viewId()); }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::HeadlessHost host{{200, 200}};
  language::TovikRootElementPtr root;
  Recorder recorder;
  std::vector<std::string> actions;
};

TEST_F(GesturesTest, EveryElementHasATableAndIsRegistered) {
  for (const char* name : {"GestureDetector", "Listener", "MouseRegion", "InkWell", "InkResponse", "AbsorbPointer",
                           "IgnorePointer", "Dismissible"}) {
    auto builder = TovikRegister::defaultRegister().builderFor(name);
    ASSERT_TRUE(builder) << name;
    ASSERT_NE(builder->paramTable(), nullptr) << name;
    EXPECT_FALSE(builder->paramTable()->summary.empty()) << name;
  }
  const TovikParamTable* table = TovikRegister::defaultRegister().builderFor("Dismissible")->paramTable();
  EXPECT_EQ(table->find("resizeDuration")->defaultValue, std::optional<std::string>("300"));
  EXPECT_EQ(table->find("direction")->defaultValue, std::optional<std::string>("horizontal"));
}

TEST_F(GesturesTest, TapAsActionTextFiresFromTheElementsPlaceAndTapDownIgnoresIt) {
  show("GestureDetector onTap: \"go:home\" onTapDown: \"go:down\"\n  GestureTarget\n");
  const auto* detector = findView<quillon::GestureDetector>(tree());
  ASSERT_NE(detector, nullptr);
  EXPECT_FALSE(detector->onTapDown) << "a detail callback takes only a callback variable";
  host.tap({50, 50});
  clock.advance(std::chrono::milliseconds(400));
  EXPECT_EQ(actions, (std::vector<std::string>{"go:home"}));
}

TEST_F(GesturesTest, DetailCallbacksGetTheirNamedArguments) {
  show("@cb: 0\nGestureDetector onTapDown: $cb onTapUp: $cb\n  GestureTarget\n");
  host.tap({30, 40});
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.keys(0), (std::vector<std::string>{"localX", "localY", "globalX", "globalY"}));
  EXPECT_DOUBLE_EQ(recorder.arg(0, "localX"), 30);
  EXPECT_DOUBLE_EQ(recorder.arg(1, "globalY"), 40);
}

TEST_F(GesturesTest, PanReportsMovementAndReleaseVelocityOnly) {
  show("@cb: 0\nGestureDetector onPanUpdate: $cb onPanEnd: $cb\n  GestureTarget\n");
  host.sendPointer(quillon::PointerChange::down, {10, 10});
  for (int x = 20; x <= 90; x += 10) {
    clock.advance(std::chrono::milliseconds(10));
    host.sendPointer(quillon::PointerChange::move, {double(x), 10});
  }
  host.sendPointer(quillon::PointerChange::up, {90, 10});
  ASSERT_GE(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.keys(0), (std::vector<std::string>{"dx", "dy", "localX", "localY"}));
  const std::size_t last = recorder.calls.size() - 1;
  EXPECT_EQ(recorder.keys(last), (std::vector<std::string>{"velocityX", "velocityY"}));
  double moved = 0;
  for (std::size_t i = 0; i < last; ++i) moved += recorder.arg(i, "dx");
  EXPECT_DOUBLE_EQ(moved, 80) << "the updates add up to the whole drag";
}

TEST_F(GesturesTest, LongPressReportsPlainAndDetailCallbacks) {
  show("@cb: 0\nGestureDetector onLongPress: \"held\" onLongPressStart: $cb\n  GestureTarget\n");
  host.sendPointer(quillon::PointerChange::down, {20, 25});
  clock.advance(std::chrono::milliseconds(600));
  host.sendPointer(quillon::PointerChange::up, {20, 25});
  EXPECT_EQ(actions, (std::vector<std::string>{"held"}));
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_DOUBLE_EQ(recorder.arg(0, "localY"), 25);
}

TEST_F(GesturesTest, ListenerArguments) {
  show("@cb: 0\nListener onPointerDown: $cb onPointerMove: $cb onPointerUp: $cb onPointerCancel: $cb\n  GestureTarget\n");
  host.sendPointer(quillon::PointerChange::down, {10, 20});
  host.sendPointer(quillon::PointerChange::move, {15, 22});
  host.sendPointer(quillon::PointerChange::up, {15, 22});
  host.sendPointer(quillon::PointerChange::down, {10, 20}, quillon::kPrimaryButton, 2);
  host.sendPointer(quillon::PointerChange::cancel, {10, 20}, 0, 2);
  ASSERT_EQ(recorder.calls.size(), 5u);
  EXPECT_EQ(recorder.keys(0), (std::vector<std::string>{"x", "y", "globalX", "globalY"}));
  EXPECT_EQ(recorder.keys(1), (std::vector<std::string>{"x", "y", "dx", "dy"}));
  EXPECT_DOUBLE_EQ(recorder.arg(1, "dx"), 5);
  EXPECT_EQ(recorder.keys(2), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(recorder.keys(4).empty()) << "a cancel passes an empty map";
}

TEST_F(GesturesTest, MouseRegionArgumentsCursorAndDefaults) {
  quillon::PointerEvent event;
  event.position = {7, 8};
  event.localPosition = {1, 2};
  auto args = TovikMouseRegionBuilder::pointerEventArgs(event);
  ASSERT_EQ(args->size(), 4u);
  EXPECT_EQ(args->entries()[0].first.asText(), "x");
  EXPECT_EQ(args->entries()[3].first.asText(), "localY");
  EXPECT_DOUBLE_EQ(args->get("localX").asDouble(), 1);

  const struct {
    const char* attributes;
    quillon::SystemMouseCursor cursor;
    bool opaque;
  } cases[] = {
      {"", quillon::SystemMouseCursor::defer, true},
      {"cursor: \"click\"", quillon::SystemMouseCursor::click, true},
      {"cursor: \"pointer\" opaque: false", quillon::SystemMouseCursor::defer, false},
      {"cursor: \"uncontrolled\"", quillon::SystemMouseCursor::uncontrolled, true},
  };
  for (const auto& c : cases) {
    show(std::string("MouseRegion ") + c.attributes + "\n  GestureTarget\n");
    const auto* region = findView<quillon::MouseRegion>(tree());
    ASSERT_NE(region, nullptr) << c.attributes;
    EXPECT_EQ(region->cursor, c.cursor) << c.attributes;
    EXPECT_EQ(region->opaque, c.opaque) << c.attributes;
    EXPECT_FALSE(region->onEnter) << "no callback without a callback variable";
  }
}

TEST_F(GesturesTest, PointerShieldsDefaultOnAndInkResponseSpreads) {
  show("AbsorbPointer\n  GestureTarget\n");
  EXPECT_TRUE(findView<quillon::AbsorbPointer>(tree())->absorbing);
  show("IgnorePointer ignoring: false\n  GestureTarget\n");
  EXPECT_FALSE(findView<quillon::IgnorePointer>(tree())->ignoring);
  show("IgnorePointer\n  GestureTarget\n");
  EXPECT_TRUE(findView<quillon::IgnorePointer>(tree())->ignoring);

  show("InkResponse onTap: \"ink\" radius: 12\n  GestureTarget\n");
  const auto* response = findView<quillon::InkWell>(tree());
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->containment, quillon::InkContainment::unbounded);
  EXPECT_EQ(response->radius, std::optional<double>(12));
  show("InkWell onTap: \"ink\" splashColor: \"#FF0000\"\n  GestureTarget\n");
  const auto* well = findView<quillon::InkWell>(tree());
  EXPECT_EQ(well->containment, quillon::InkContainment::contained);
  EXPECT_EQ(well->splashColor, std::optional<quillon::Color>(quillon::Color(0xFFFF0000)));
  host.tap({50, 50});
  clock.advance(std::chrono::milliseconds(400));
  EXPECT_EQ(actions, (std::vector<std::string>{"ink"}));
}

TEST_F(GesturesTest, BadValuesFallBackAndAreReported) {
  recordCoercions();
  show("IgnorePointer ignoring: \"maybe\"\n  GestureTarget\n");
  EXPECT_TRUE(findView<quillon::IgnorePointer>(tree())->ignoring);
  show("InkWell splashColor: \"no colour\"\n  GestureTarget\n");
  EXPECT_EQ(findView<quillon::InkWell>(tree())->splashColor, std::optional<quillon::Color>(quillon::Color(0)));
  ASSERT_EQ(coercions.size(), 2u);
  EXPECT_TRUE(coercions[0].key == language::TovikParamKey("ignoring"));
}

TEST_F(GesturesTest, DismissibleSlotsDirectionAndDurations) {
  show("Dismissible\n  GestureTarget\n  GestureTarget id: background\n");
  const auto* dismissible = findView<quillon::Dismissible>(tree());
  ASSERT_NE(dismissible, nullptr);
  EXPECT_NE(dismissible->background, nullptr);
  EXPECT_EQ(dismissible->secondaryBackground, nullptr);
  EXPECT_EQ(dismissible->direction, quillon::DismissDirection::horizontal);
  EXPECT_EQ(dismissible->movementDuration, std::chrono::milliseconds(200));
  EXPECT_EQ(dismissible->resizeDuration, std::optional<quillon::FrameDuration>(std::chrono::milliseconds(300)));
  EXPECT_TRUE(dismissible->key()) << "a key is made when the document gives none";

  show("Dismissible direction: \"sideways\" movementDuration: -5\n");
  dismissible = findView<quillon::Dismissible>(tree());
  EXPECT_EQ(dismissible->direction, quillon::DismissDirection::down);
  EXPECT_EQ(dismissible->movementDuration, std::chrono::milliseconds(0)) << "negative durations are clamped";
}

TEST_F(GesturesTest, SwipingADismissibleRevealsItsBackgroundAndReports) {
  show("Dismissible onDismissed: \"gone\" resizeDuration: 100\n  GestureTarget\n  GestureTarget id: background\n");
  host.sendPointer(quillon::PointerChange::down, {50, 50});
  for (int x = 55; x <= 110; x += 5) {
    clock.advance(std::chrono::milliseconds(16));
    host.sendPointer(quillon::PointerChange::move, {double(x), 50});
  }
  pumpAt();
  EXPECT_NE(findView<quillon::ClipRect>(tree()), nullptr) << "the background shows while swiping";
  clock.advance(std::chrono::milliseconds(16));
  host.sendPointer(quillon::PointerChange::up, {110, 50});
  for (int i = 0; i < 40; ++i) {
    clock.advance(std::chrono::milliseconds(16));
    pumpAt();
  }
  EXPECT_EQ(actions, (std::vector<std::string>{"gone"}));
}

}  // namespace
}  // namespace tovik::render
