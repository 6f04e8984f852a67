/*
 * Parses short documents, builds elements from them and inspects the resulting views, components
 * or child specs. `at` picks an element by child indexes from the root, and the build call takes
 * that element with the register that maps names to builders. Probe builders record what they were
 * given, so a test can look at the build from the inside as well as at its result. Hooks and
 * switches such as lenient mode, the error view and the inspector registry live in the shared
 * render host, and a test sets them before the build they should affect.
 */
#include <gtest/gtest.h>

#include "language/expression/tovik_expression_context.h"
#include "language/parser/tovik_element_parser.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_element_cache.h"
#include "render/pipeline/canvas/tovik_parameters_component_wrapper.h"
#include "render/pipeline/canvas/tovik_canvas_repeat.h"
#include "render/register/tovik_placeholder_builder.h"
#include "render/renders/tovik_multi_child_widget.h"
#include "render/renders/tovik_single_child_widget.h"
#include "render/tests/pipeline_test_support.h"

namespace tovik::render {
namespace {

using testing::at;
using testing::parse;
using testing::probe;
using testing::ProbeMultiBuilder;
using testing::ProbeOneChildBuilder;

// gtest creates a new fixture for each test, so `reg` starts out with just the two probe builders.
// The tests keep `one` and `many` as well as the register: these are the same objects the build
// calls, so a test can set `many->throws` beforehand or read `seenChildren` and `seenCurrent`
// afterwards.
class PipelineBuild : public testing::PipelineTest {
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    one = std::make_shared<ProbeOneChildBuilder>("One");
    many = std::make_shared<ProbeMultiBuilder>("Many");
    reg.addAllBuilders({one, many});
  }
  TovikRegister reg;
  std::shared_ptr<ProbeOneChildBuilder> one;
  std::shared_ptr<ProbeMultiBuilder> many;
};

// A null view or a view of another type gives false, since the cast then yields null. The box must
// be fixed at exactly 0 by 0.
bool isEmptyBox(const quillon::ViewRef& view) {
  auto* box = dynamic_cast<const quillon::SizedBox*>(view.get());
  return box && box->constraints == quillon::BoxConstraints::tightFor(0.0, 0.0);
}

// The path {0} is `Chain`, {0, 0} is `Column` and {0, 0, 1} is the second `Text`. No register is
// passed in this test, so the built-in builders are used.
TEST_F(PipelineBuild, ParsedDocumentBuildsThroughTheDefaultRegisterAndShows) {
  auto root = parse("Chain\n  Column\n    Text \"a\"\n    Text \"b\"\n");
  quillon::ViewRef view = buildWidgetFromTovikElement(at(root, {0}));
  ASSERT_NE(view, nullptr);
  // Built once per element: the cache gives the same view back.
  EXPECT_EQ(buildWidgetFromTovikElement(at(root, {0})), view);
  // A one-child builder builds its child past the cache; multi-child builders build through it.
  EXPECT_FALSE(TovikElementCache::cachedBuiltWidget(*at(root, {0, 0})).has_value());
  EXPECT_TRUE(TovikElementCache::cachedBuiltWidget(*at(root, {0, 0, 1})).has_value());

  quillon::HeadlessHost host({300, 200});
  host.render(view);
  // Shows that a frame came out of the full path from text to host. Its pixels are not compared
  // here.
  EXPECT_GT(host.frame().width(), 0);
}

// The outer `One` holds a `Many`, which holds two more `One` elements, so the probes should nest
// as one child and then two.
TEST_F(PipelineBuild, OneChildBuilderGetsTheFirstIncludedChildView) {
  auto root = parse("One a: 1\n  Many\n    One\n    One\n");
  quillon::ViewRef view = buildWidgetFromTovikElement(at(root, {0}), &reg);
  ASSERT_NE(probe(view), nullptr);
  EXPECT_EQ(probe(view)->label, "One");
  ASSERT_EQ(probe(view)->children.size(), 1u);
  const auto* inner = probe(probe(view)->children[0]);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->label, "Many");
  EXPECT_EQ(inner->children.size(), 2u);
}

// While a multi-child builder runs, `build.current` points to the register in use, and afterwards
// it is null again. The second half repeats this with a builder that throws, because the value
// must be put back on that way out too.
TEST_F(PipelineBuild, MultiChildBuilderSeesItsRegisterAsCurrentAndRestoresIt) {
  auto root = parse("Many\n  One\n  One\n");
  buildWidgetFromTovikElement(at(root, {0}), &reg);
  EXPECT_EQ(many->seenCurrent, &reg);
  EXPECT_EQ(tovikRenderHost().build.current, nullptr);

  many->throws = true;
  // A new document is needed: the first element already has a cached view, which would be returned
  // without calling the builder, and nothing would throw.
  auto again = parse("Many\n  One\n");
  EXPECT_THROW(buildWidgetFromTovikElement(at(again, {0}), &reg), std::runtime_error);
  EXPECT_EQ(tovikRenderHost().build.current, nullptr);
}

// Four children go in and three come out. The text "false" reads as a bool and drops its child
// without a report. The word maybe cannot be read as a bool, so it is reported once and its child
// stays. A true condition and a missing one both keep the child.
TEST_F(PipelineBuild, IfConditionsFilterChildren) {
  recordCoercions();
  auto root = parse("Many\n  One if: \"false\"\n  One if: maybe\n  One if: true\n  One\n");
  buildWidgetFromTovikElement(at(root, {0}), &reg);
  EXPECT_EQ(many->seenChildren.size(), 3u);
  ASSERT_EQ(coercions.size(), 1u);
  EXPECT_EQ(coercions[0].key, language::TovikParamKey("if"));
  EXPECT_EQ(coercions[0].expectedType, "bool");
  EXPECT_EQ(coercions[0].elementName, std::optional<std::string>("One"));

  // An excluded only child: a one-child builder gets none.
  auto single = parse("One\n  One if: false\n");
  quillon::ViewRef view = buildWidgetFromTovikElement(at(single, {0}), &reg);
  ASSERT_NE(probe(view), nullptr);
  EXPECT_TRUE(probe(view)->children.empty());
}

TEST_F(PipelineBuild, ReactiveConditionsAreTheParentsExtraListenables) {
  auto root = parse("Many @show: true\n  One if: $show\n  One if: true\n");
  auto parent = at(root, {0});
  // The root is mounted first and then the parent that declares `show`, before the children's
  // conditions are collected.
  tovikEnsureRootMounted(*parent);
  mountTovikElement(*parent);
  std::vector<TovikListenablePtr> conditions = tovikChildConditions(*parent);
  // One entry for two conditions: `$show` can change and needs listening to, while the constant
  // true cannot. The entry must be the variable object itself, so that setting it reaches the
  // listener.
  ASSERT_EQ(conditions.size(), 1u);
  auto show = parent->params.find("show")->objectAs<language::TovikSubscribeVariable>();
  EXPECT_EQ(conditions[0].get(), static_cast<language::TovikListenable*>(show.get()));

  // The children are filtered anew on each call, so setting `show` to false takes the count from 2
  // to 1 without another mount.
  EXPECT_EQ(tovikIncludedChildren(*parent).size(), 2u);
  show->setValue(false);
  EXPECT_EQ(tovikIncludedChildren(*parent).size(), 1u);
}

TEST_F(PipelineBuild, UnknownNamesGiveErrorViewsOrNothing) {
  auto root = parse("Many\n  Foo\n  One\n");
  // No hook, not lenient: nothing, and a multi-child parent simply omits it.
  quillon::ViewRef view = buildWidgetFromTovikElement(at(root, {0}), &reg);
  EXPECT_EQ(buildWidgetFromTovikElement(at(root, {0, 0}), &reg), nullptr);
  EXPECT_EQ(probe(view)->children.size(), 1u);

  std::vector<TovikErrorInfo> errors;
  // With this hook set, an unknown name yields the hook's view in place of null, and the hook
  // receives the error details.
  tovikRenderHost().build.errorViewBuilder = [&](const TovikErrorInfo& info) {
    errors.push_back(info);
    return std::make_shared<testing::ProbeView>("error");
  };
  // Placed at the element itself, so that the report names its line.
  const std::string text = "One\n  Foo\n";
  // The path given to the parser is what the error reports later as its source file.
  auto other = language::TovikElementParser::fromString(text, nullptr, nullptr, std::string("/p/main.tovik"));
  quillon::ViewRef error = buildWidgetFromTovikElement(at(other, {0, 0}), &reg);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].elementName, "Foo");
  EXPECT_EQ(errors[0].message, "Unknown builder: Foo");
  EXPECT_EQ(errors[0].sourceFile, std::optional<std::string>("/p/main.tovik"));
  ASSERT_TRUE(errors[0].sourceOffset);
  // Compares lines without fixing the exact offset. In this text `Foo` starts at 6, and searching
  // back from there finds the newline at 3, the same one `find` returns. An offset of 0 to 2,
  // inside `One`, would find no newline and fail.
  EXPECT_EQ(text.rfind('\n', std::size_t(*errors[0].sourceOffset)), text.find('\n')) << "not on Foo's line";
  EXPECT_EQ(probe(error)->label, "error");
}

// In lenient mode an unknown element hands on the view of its single child. With two children
// there is no one view to hand on, so an empty box takes its place. Setting an inspector registry
// wraps the views in tags, and the tag of the unknown element is marked non-visual.
TEST_F(PipelineBuild, LenientUnknownElementsAreTransparent) {
  tovikRenderHost().build.lenient = true;
  auto registry = std::make_shared<testing::RecordingInspectorRegistry>();
  tovikRenderHost().build.inspectorRegistry = registry;

  auto two = parse("Foo\n  One\n  One\n");
  quillon::ViewRef view = buildWidgetFromTovikElement(at(two, {0}), &reg);
  auto* tag = dynamic_cast<const TovikInspectorTag*>(view.get());
  ASSERT_NE(tag, nullptr);
  EXPECT_TRUE(tag->nonVisual());
  EXPECT_TRUE(isEmptyBox(tag->child()));

  auto one = parse("Foo\n  One\n");
  view = buildWidgetFromTovikElement(at(one, {0}), &reg);
  tag = dynamic_cast<const TovikInspectorTag*>(view.get());
  ASSERT_NE(tag, nullptr);
  // The child's own view (itself tagged as visual) passes through.
  auto* childTag = dynamic_cast<const TovikInspectorTag*>(tag->child().get());
  ASSERT_NE(childTag, nullptr);
  EXPECT_FALSE(childTag->nonVisual());
  EXPECT_EQ(probe(childTag->child())->label, "One");
}

TEST_F(PipelineBuild, InspectorTagsRegisterWhileMountedAndSkipParentData) {
  auto registry = std::make_shared<testing::RecordingInspectorRegistry>();
  tovikRenderHost().build.inspectorRegistry = registry;
  auto root = parse("Column\n  Expanded\n    Text \"x\"\n");
  quillon::ViewRef view = buildWidgetFromTovikElement(at(root, {0}));
  auto* tag = dynamic_cast<const TovikInspectorTag*>(view.get());
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->element(), at(root, {0}));
  // `Expanded` builds parent data, which must stay the column's direct child: never tagged;
  // its content is.
  const auto* expanded = tovikBuildElementUncached(at(root, {0, 0}), TovikRegister::defaultRegister()).get();
  EXPECT_EQ(dynamic_cast<const TovikInspectorTag*>(expanded), nullptr);
  {
    quillon::HeadlessHost host({200, 100});
    host.render(view);
    // Three elements give two tags, one for the column and one for the text, because `Expanded`
    // gets none.
    ASSERT_EQ(registry->tags.size(), 2u);
    // Children attach first, so the column's tag registers last.
    EXPECT_EQ(registry->tags[1]->element(), at(root, {0}));
    // Replacing the root view and pumping takes the old tree down while the host is still alive,
    // which is when its tags must leave the registry.
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
    EXPECT_TRUE(registry->tags.empty());
  }
}

// Whether an element is a sliver is decided here from the parsed elements, with no view built.
// `ScrollData` answers for its child: true around a `SliverList`, false around a `Column`. In
// lenient mode an unknown name is looked through in the same way.
TEST_F(PipelineBuild, SliversInsideDataElementsAreSlivers) {
  auto root = parse("ScrollData\n  SliverList\nScrollData\n  Column\n");
  EXPECT_TRUE(tovikElementIsSliver(*at(root, {0})));
  EXPECT_FALSE(tovikElementIsSliver(*at(root, {1})));
  tovikRenderHost().build.lenient = true;
  auto unknown = parse("Foo\n  SliverToBoxAdapter\n");
  EXPECT_TRUE(tovikElementIsSliver(*at(unknown, {0})));
}

// A canvas component with a list of children, for assembling trees.
class BoxComponent : public TovikMultiChildrenComponent {
 public:
  std::string typeName() const override { return "Box"; }
};
// Creates the same component whatever the parameters are. The flag is the one difference between
// two registrations: it is returned from `needsComponentTree` and so selects the single-child or
// the multi-child render view.
class BoxBuilder : public TovikComponentBuilder {
 public:
  BoxBuilder(std::string name, bool multi) : TovikComponentBuilder(std::move(name)), multi_(multi) {}
  TovikComponentPtr build(const TovikParamsPtr&) const override { return std::make_shared<BoxComponent>(); }
  bool needsComponentTree() const override { return multi_; }

 private:
  bool multi_;
};

TEST_F(PipelineBuild, CanvasTreesBridgeTheirViews) {
  reg.addAllBuilders({std::make_shared<BoxBuilder>("*Box", false), std::make_shared<BoxBuilder>("*Group", true),
                      TovikRegister::defaultRegister().builderFor("*Repeat")});
  // `One` is an ordinary view builder under a canvas component, so each of its views needs a
  // bridge component to take part in the canvas tree.
  auto root = parse("*Box\n  One\n  One\n");
  quillon::ViewRef view = buildWidgetFromTovikElement(at(root, {0}), &reg);
  auto* single = dynamic_cast<const TovikSingleChildWidget*>(view.get());
  ASSERT_NE(single, nullptr);
  auto* box = dynamic_cast<const BoxComponent*>(single->component().get());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->children().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto* bridge = dynamic_cast<const TovikQuillonBridgeComponent*>(box->children()[i].get());
    ASSERT_NE(bridge, nullptr);
    // The index ties a bridge to its place among the children, so the first bridge has 0 and the
    // second has 1.
    EXPECT_EQ(bridge->index(), i);
  }
  EXPECT_EQ(probe(single->child())->label, "One");

  // A multi-child component switches to the multi-child render view with every view.
  auto group = parse("*Group\n  One\n  One\n");
  auto* multi = dynamic_cast<const TovikMultiChildWidget*>(buildWidgetFromTovikElement(at(group, {0}), &reg).get());
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(multi->children().size(), 2u);
}

// `BoxBuilder` ignores its parameters, yet `$w` can change after the build. The pipeline therefore
// puts a wrapper around the component, and the plain box appears when the wrapper builds.
TEST_F(PipelineBuild, ReactiveComponentParametersAreWrapped) {
  reg.addAllBuilders({std::make_shared<BoxBuilder>("*Box", false)});
  auto root = parse("Chain @w: 3\n  *Box width: $w\n");
  // The declaring parent is mounted first, as it is when the pipeline walks down to the canvas.
  mountTovikElement(*at(root, {0}));
  quillon::ViewRef view = buildWidgetFromTovikElement(at(root, {0, 0}), &reg);
  auto* widget = dynamic_cast<const TovikSingleChildWidget*>(view.get());
  ASSERT_NE(widget, nullptr);
  auto* wrapper = dynamic_cast<const TovikParametersComponentWrapper*>(widget->component().get());
  ASSERT_NE(wrapper, nullptr);
  EXPECT_NE(dynamic_cast<const BoxComponent*>(wrapper->build().get()), nullptr);
}

TEST_F(PipelineBuild, NestedRepeatsSeeInnerThenOuterNames) {
  reg.addAllBuilders({std::make_shared<BoxBuilder>("*Box", false),
                      TovikRegister::defaultRegister().builderFor("*Repeat")});
  auto root = parse("*Repeat count: 2\n  *Repeat count: 3\n    *Box x: {index * 2}\n");
  quillon::ViewRef view = buildWidgetFromTovikElement(at(root, {0}), &reg);
  auto* widget = dynamic_cast<const TovikMultiChildWidget*>(view.get());
  ASSERT_NE(widget, nullptr);
  auto* outer = dynamic_cast<const TovikRepeat*>(widget->component().get());
  ASSERT_NE(outer, nullptr);
  // The outer repeat keeps its child as one template. Its count of 2 does not show up as two
  // components at this point.
  ASSERT_EQ(outer->templateComponents().size(), 1u);
  auto* inner = dynamic_cast<const TovikRepeat*>(outer->templateComponents()[0].get());
  ASSERT_NE(inner, nullptr);
  // The scopes are linked from the inside out, which lets a name be looked up in the inner repeat
  // first and then in the outer one.
  EXPECT_EQ(inner->argumentScope()->parent, outer->argumentScope());

  auto box = at(root, {0, 0, 0});
  auto expression = box->params.find("x")->objectAs<language::TovikExpressionContext>();
  ASSERT_NE(expression, nullptr);
  // Both repeats supply the same two names, so each appears twice, with the inner pair in front.
  // In `{index * 2}` the inner index is therefore the one found first.
  EXPECT_EQ(expression->argumentNames(), (std::vector<std::string>{"index", "count", "index", "count"}));
  EXPECT_EQ(expression->argumentScope(), inner->argumentScope());
}

// A route description, for logic building.
class TestRoute : public TovikChildSpec {
 public:
  // Keeps just the number of child specs that reached the builder, which is enough to see whether
  // the children were built.
  explicit TestRoute(std::size_t children) : children(children) {}
  std::string typeName() const override { return "TestRoute"; }
  std::size_t children;
};
class RouteBuilder : public TovikChildSpecBuilder {
 public:
  using TovikChildSpecBuilder::TovikChildSpecBuilder;
  TovikChildSpecPtr build(const TovikParamsPtr&, const std::vector<TovikChildSpecPtr>& children) const override {
    return std::make_shared<TestRoute>(children.size());
  }
};

// A logic element has no view, so the widget build returns null, while the logic build returns its
// spec and gives the same object again on a second call.
TEST_F(PipelineBuild, LogicElementsBuildAsChildSpecsOnly) {
  reg.addAllBuilders({std::make_shared<RouteBuilder>("TestRoute")});
  std::vector<TovikErrorInfo> errors;
  tovikRenderHost().build.onError = [&](const TovikErrorInfo& info) { errors.push_back(info); };

  auto root = parse("TestRoute\n  TestRoute\n  One\n");
  EXPECT_EQ(buildWidgetFromTovikElement(at(root, {0}), &reg), nullptr);
  TovikChildSpecPtr route = buildLogicFromElement(at(root, {0}), &reg);
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(buildLogicFromElement(at(root, {0}), &reg), route);
  // The children are built against the default register, where TestRoute is unknown.
  EXPECT_EQ(static_cast<const TestRoute&>(*route).children, 0u);
  // Both reports come from the first logic build, one for each child in document order. The widget
  // build adds none, and neither does the repeated logic build.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].message, "Invalid logic building: TestRoute");
  EXPECT_EQ(errors[1].message, "Invalid logic building: One");
}

// Slots are matched by their `id` parameter and not by position, and an id that no child has gives
// null.
TEST_F(PipelineBuild, GetChildByIdPicksTheNamedSlot) {
  auto root = parse("Many\n  One id: loading\n  One id: ready\n");
  auto children = at(root, {0})->childElements();
  EXPECT_EQ(tovikGetChildById(children, "ready"), children[1]);
  EXPECT_EQ(tovikGetChildById(children, "error"), nullptr);
}

// Every built-in name has its builder now; the placeholder view stays for names that lose theirs.
TEST_F(PipelineBuild, UnbuiltNamesSayNotBuiltYet) {
  quillon::ViewRef view = tovikNotBuiltYetView("State");
  auto* text = dynamic_cast<const quillon::Text*>(view.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->data, "Not built yet: State");
}

}  // namespace
}  // namespace tovik::render
