/*
 * Checks how element parameters are read as typed values: coercions and their reports, variables
 * and expressions, nested objects, keys, callbacks and notifiers. A test parses a line, mounts its
 * element and reads from the parameters that come back. Where `recordCoercions` is called first,
 * failed conversions collect in `coercions` in the order of the reads, so both their number and
 * their order matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "language/elements/tovik_object_element.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/global_key.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/pipeline/params/tovik_value_key.h"
#include "render/tests/pipeline_test_support.h"

namespace tovik::render {
namespace {

using language::TovikDuration;
using language::TovikValue;
using testing::at;
using testing::parse;

class PipelineParams : public testing::PipelineTest {
 protected:
  // The parameters of the first element of a one-line document, mounted as the pipeline mounts.
  TovikParamsPtr paramsOf(const std::string& line) {
    // The member holds the latest document, and the next call replaces it. Mounting comes before
    // the parameters are taken from the element.
    root_ = parse(line);
    auto element = at(root_, {0});
    tovikEnsureRootMounted(*element);
    mountTovikElement(*element);
    return TovikParams::fromElement(*element);
  }
  language::TovikRootElementPtr root_;
};

TEST_F(PipelineParams, CoercionsFollowTheFixedRules) {
  recordCoercions();
  // The quotes matter, because text and numbers follow different rules: 2.9 reads as the integer
  // 2, but "2.9" has no integer form and fails.
  auto p = paramsOf("Box t: \"12.5\" r: 2.9 tr: \"2.9\" d: 250 dt: \"250\" dr: 1.5 b: \"true\" one: 1 hex: \"0x1F\" "
                    "blank: \" 7 \" nan: NaN");
  EXPECT_EQ(p->get<double>("t"), 12.5);
  EXPECT_EQ(p->get<std::int64_t>("r"), 2);
  EXPECT_EQ(p->get<std::int64_t>("tr"), 0);
  EXPECT_EQ(p->get<TovikDuration>("d"), TovikDuration{250});
  // Durations round where integers cut off: 1.5 becomes 2.
  EXPECT_EQ(p->get<TovikDuration>("dr"), TovikDuration{2});
  // Text is no duration even when it holds digits, so the caller's default of 9 comes back.
  EXPECT_EQ(p->get<TovikDuration>("dt", TovikDuration{9}), TovikDuration{9});
  EXPECT_TRUE(p->get<bool>("b"));
  EXPECT_FALSE(p->get<bool>("one"));
  EXPECT_EQ(p->get<std::int64_t>("hex"), 31);
  EXPECT_EQ(p->get<std::int64_t>("blank"), 7);
  EXPECT_EQ(p->get<std::string>("r"), "2.9");
  EXPECT_EQ(p->get<std::optional<double>>("missing"), std::nullopt);
  EXPECT_EQ(p->get<double>("missing", 4.0), 4.0);

  // The three failures are `tr`, `dt` and `one`, in the order they were read. Missing parameters
  // are not failures and leave no report.
  ASSERT_EQ(coercions.size(), 3u);
  EXPECT_EQ(coercions[0].key, language::TovikParamKey("tr"));
  EXPECT_EQ(coercions[0].expectedType, "int");
  EXPECT_TRUE(coercions[0].got == TovikValue("2.9"));
  EXPECT_EQ(coercions[0].elementName, std::optional<std::string>("Box"));
  EXPECT_EQ(coercions[1].expectedType, "Duration");
  EXPECT_EQ(coercions[2].expectedType, "bool");

  // A real that is not finite has no integer.
  coercions.clear();
  EXPECT_EQ(p->get<std::int64_t>("nan", 5), 5);
  EXPECT_EQ(coercions.size(), 1u);
}

TEST_F(PipelineParams, VariablesAndExpressionsResolveOnEveryRead) {
  recordCoercions();
  auto p = paramsOf("Box @n: 2 @empty: 0 e: {n * 3}");
  (*p)["empty"].objectAs<language::TovikSubscribeVariable>()->setValue(TovikValue());
  // Nothing is cached between reads: with `n` at 2 the expression gives 6, and after `n` is set to
  // 5 the same parameters give 15.
  EXPECT_EQ(p->get<std::int64_t>("e"), 6);
  auto n = (*p)["n"].objectAs<language::TovikSubscribeVariable>();
  n->setValue(5);
  EXPECT_EQ(p->get<std::int64_t>("n"), 5);
  EXPECT_EQ(p->get<std::int64_t>("e"), 15);
  // A variable holding none gives the default without a report.
  EXPECT_EQ(p->get<std::string>("empty", std::string("d")), "d");
  EXPECT_TRUE(coercions.empty());
  EXPECT_TRUE(p->isNeedWrapBuilder());
  // `n`, `empty` and `e` can each change, which makes three listenables.
  EXPECT_EQ(p->reactiveListenables().size(), 3u);
  EXPECT_EQ(p->getSubscriptions().size(), 2u);

  auto plain = paramsOf("Box a: 1 b: \"x\"");
  EXPECT_FALSE(plain->isNeedWrapBuilder());
  EXPECT_EQ(plain->keys(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(PipelineParams, NestedObjectsReadAsParameters) {
  recordCoercions();
  auto p = paramsOf("Box\n  #style size: 4\n");
  auto style = p->get<TovikParamsPtr>("style");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->get<double>("size"), 4.0);
  // A nested object where a text is expected is a coercion failure, not its text form.
  EXPECT_EQ(p->get<std::string>("style"), "");
  ASSERT_EQ(coercions.size(), 1u);
  EXPECT_EQ(coercions[0].expectedType, "String");

  // The final copy keeps the object element for builders to read as nested parameters.
  TovikParamsPtr final = p->getFinalParamsFromTovikParams();
  EXPECT_NE((*final)["style"].objectPtr<language::TovikObjectElement>(), nullptr);
  // The copy no longer needs a reactive wrapper around what is built from it.
  EXPECT_FALSE(final->isNeedWrapBuilder());
}

// A text starting with # makes a global key from the rest, compared with regard to case. A lone #
// has no rest and stays an ordinary value key holding "#". Numbers compare by value, so 7 equals
// 7.0, and an element without `key` has a null key.
TEST_F(PipelineParams, WidgetKeys) {
  auto hero = paramsOf("Box key: \"#hero\"")->getWidgetKey();
  EXPECT_TRUE(quillon::keysEqual(hero, std::make_shared<quillon::GlobalValueKey<quillon::State>>("hero")));
  EXPECT_FALSE(quillon::keysEqual(hero, std::make_shared<quillon::GlobalValueKey<quillon::State>>("Hero")));
  auto hash = paramsOf("Box key: \"#\"")->getWidgetKey();
  EXPECT_TRUE(quillon::keysEqual(hash, std::make_shared<TovikValueKey>(TovikValue("#"))));
  auto seven = paramsOf("Box key: 7")->getWidgetKey();
  EXPECT_TRUE(quillon::keysEqual(seven, std::make_shared<TovikValueKey>(TovikValue(7.0))));
  EXPECT_EQ(paramsOf("Box")->getWidgetKey(), nullptr);
}

TEST_F(PipelineParams, CountsExtentsAndColours) {
  recordCoercions();
  // A negative count becomes 0 without a report, an unreadable one becomes 0 with a report, and an
  // absent one has no value. An item extent of 0 counts as not given.
  auto p = paramsOf("Box neg: -3 x: \"x\" itemExtent: 0 c: \"#ff0000\" bad: \"nope\"");
  EXPECT_EQ(p->getCount("neg"), 0);
  EXPECT_EQ(p->getCount("absent"), std::nullopt);
  EXPECT_EQ(p->getCount("x"), 0);
  EXPECT_EQ(coercions.size(), 1u);
  EXPECT_EQ(p->getExtent(), std::nullopt);
  EXPECT_EQ(paramsOf("Box itemExtent: 48")->getExtent(), 48.0);

  // Six hex digits leave out the alpha, which is then full: FF0000 becomes FFFF0000.
  EXPECT_EQ(p->getColor("c"), quillon::Color(0xFFFF0000u));
  EXPECT_EQ(p->getColor("missing"), std::nullopt);
  coercions.clear();
  // An unreadable colour turns transparent, while a missing one has no value. Its report carries
  // neither the element's name nor its offset.
  EXPECT_EQ(p->getColor("bad"), quillon::colors::transparent);
  ASSERT_EQ(coercions.size(), 1u);
  EXPECT_EQ(coercions[0].expectedType, "Color");
  EXPECT_FALSE(coercions[0].elementName.has_value());
  EXPECT_FALSE(coercions[0].sourceOffset.has_value());
}

// Receives action intents sent from below it.
class ActionSink : public quillon::StatefulView {
 public:
  // `received` is a borrowed pointer to a list in the test, which has to outlive the mounted view.
  ActionSink(std::vector<std::string>* received, quillon::ViewRef child) : received(received), child(std::move(child)) {}
  std::unique_ptr<quillon::State> createState() const override;
  std::vector<std::string>* received;
  quillon::ViewRef child;
};
// The state is itself the handler, so an intent sent from below finds it at its place in the tree.
// It shows its child unchanged.
class ActionSinkState : public quillon::StateOf<ActionSink>, public TovikActionIntentHandler {
 public:
  quillon::ViewRef build(quillon::BuildContext&) override { return view().child; }
  void handleActionIntent(quillon::BuildContext&, const TovikActionIntent& intent) override {
    view().received->push_back(intent.action);
  }
};
// Defined here because `ActionSinkState` has to be a complete type before it can be created.
std::unique_ptr<quillon::State> ActionSink::createState() const { return std::make_unique<ActionSinkState>(); }

// Gives tests the build position it is mounted at.
class ContextProbe : public quillon::StatelessView {
 public:
  explicit ContextProbe(quillon::BuildContext** out) : out(out) {}
  quillon::ViewRef build(quillon::BuildContext& context) const override {
    *out = &context;
    return quillon::SizedBox::shrink();
  }
  quillon::BuildContext** out;
};

TEST_F(PipelineParams, VoidCallbacksSendActionTextsToTheNearestHandler) {
  // Declared before the host, so that they are destroyed after it and the sinks' pointers stay
  // valid while the tree exists.
  std::vector<std::string> outer, inner;
  quillon::BuildContext* context = nullptr;
  quillon::HeadlessHost host({100, 100});
  host.render(std::make_shared<ActionSink>(
      &outer, std::make_shared<ActionSink>(&inner, std::make_shared<ContextProbe>(&context))));
  ASSERT_NE(context, nullptr);

  // Two sinks enclose the probe. The inner one is nearer and takes the action, so nothing gets to
  // the outer one.
  TovikVoidCallback submit = paramsOf("Box onTap: \"form:submit\"")->getVoidCallback("onTap");
  ASSERT_TRUE(submit);
  submit(*context);
  EXPECT_EQ(inner, std::vector<std::string>{"form:submit"});
  EXPECT_TRUE(outer.empty());

  // An expression that does not reach the host is read now and again when called.
  auto p = paramsOf("Box @on: false onTap: {on ? \"a\" : \"\"}");
  // With `on` false the expression gives an empty text, and an empty action makes no callback.
  EXPECT_FALSE(p->getVoidCallback("onTap"));
  auto on = (*p)["on"].objectAs<language::TovikSubscribeVariable>();
  on->setValue(true);
  TovikVoidCallback tap = p->getVoidCallback("onTap");
  ASSERT_TRUE(tap);
  // The callback from before stays callable, but it reads the expression again: an empty text now
  // sends nothing, and "a" is sent once `on` is true again.
  on->setValue(false);
  tap(*context);
  EXPECT_EQ(inner.size(), 1u);
  on->setValue(true);
  tap(*context);
  EXPECT_EQ(inner.back(), "a");

  EXPECT_FALSE(paramsOf("Box onTap: 3")->getVoidCallback("onTap"));
}

TEST_F(PipelineParams, ValueNotifiersWriteThroughPlainVariablesOnly) {
  auto p = paramsOf("Box @v: 1 plain: 2");
  TovikValueNotifierPtr notifier = p->getValueNotifier("v", "int");
  ASSERT_NE(notifier, nullptr);
  int heard = 0;
  auto listener = language::makeTovikListener([&] { ++heard; });
  notifier->addListener(listener);
  // Adding the same listener twice must not make it fire twice. Setting 1 over 1 is no change, so
  // the single call counted comes from setting 3.
  notifier->addListener(listener);
  notifier->setValue(TovikValue(1));
  notifier->setValue(TovikValue(3));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(notifier->toString(), "<ValueNotifier:int:3>");
  // `plain` is a constant and not a variable, so there is nothing to write to and no notifier.
  EXPECT_EQ(p->getValueNotifier("plain"), nullptr);
}

}  // namespace
}  // namespace tovik::render
