/*
 * Runs small documents through the parser, the build pipeline and a headless host, and checks what
 * the runtime does when variables change, items repeat and actions are raised. The fixture puts
 * probe builders into the process-wide register, so a document can name TestFirst, TestSecond,
 * TestItem or TestForm. A typical test parses, sets the root view, pumps a frame, changes
 * something, pumps again and compares the counters kept by the probes. The form probes report
 * through the global formProbe, which points at the fixture's own probe during a test. The last
 * two tests need no fixture and cover scope keys and the HTTP verb helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/register/tovik_register.h"
#include "quillon/widgets/form.h"
#include "render/runtime/actions/tovik_action_function.h"
#include "render/runtime/actions/tovik_actions.h"
#include "render/runtime/actions/tovik_form_state.h"
#include "render/runtime/hosts/tovik_http_client_interface.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/runtime/wrappers/tovik_macros_builder.h"
#include "quillon/views/flex_views.h"
#include "base/loop/event_loop.h"

namespace tovik::render {
namespace {

using language::TovikSubscribeVariable;
using language::TovikValue;

// A one-child builder that counts how often it builds.
class CountingBuilder : public TovikWidgetBuilder {
 public:
  using TovikWidgetBuilder::TovikWidgetBuilder;
  quillon::ViewRef build(const TovikParamsPtr&, const quillon::ViewRef& child) const override {
    ++builds;
    return quillon::makeView<quillon::SizedBox>(10.0, 10.0, child);
  }
  // Mutable because build is const. The count covers each use of the builder, so tests compare it
  // with an earlier reading.
  mutable int builds = 0;
};

// A stateful item that counts its states, so that a kept item is told from a new one.
class StatefulItem : public quillon::StatefulView {
 public:
  // Shared by all items and not reset here, so a test sets it to 0 before it mounts anything.
  static inline int statesMade = 0;
  class ItemState : public quillon::State {
   public:
    // Counting in the constructor tells a new item from a rebuilt one: an item that is kept builds
    // again without adding to the count.
    ItemState() { ++statesMade; }
    quillon::ViewRef build(quillon::BuildContext&) override { return quillon::makeView<quillon::SizedBox>(5.0, 5.0); }
  };
  std::unique_ptr<quillon::State> createState() const override { return std::make_unique<ItemState>(); }
};

class StatefulItemBuilder : public TovikWidgetBuilder {
 public:
  StatefulItemBuilder() : TovikWidgetBuilder("TestItem") {}
  quillon::ViewRef build(const TovikParamsPtr&, const quillon::ViewRef&) const override {
    return quillon::makeView<StatefulItem>();
  }
};

// A form whose single field is valid or not as the test says; saving counts.
struct FormProbe {
  // Read at the moment of validation, so a test can flip it between two submits without building
  // anything again.
  bool fieldValid = true;
  int saves = 0;
  std::vector<std::string> saved;
  std::vector<std::string> cleared;
  // The context of the mounted field. It lies below the form, so an action invoked from it passes
  // the form on its way up. Usable only while the field stays mounted.
  quillon::BuildContext* sender = nullptr;
};
// The probe views and states are made without arguments, so this pointer is how they reach the
// fixture's probe. SetUp sets it and TearDown clears it, so no probe view may build outside a
// test.
FormProbe* formProbe = nullptr;

class ProbeField : public quillon::StatefulView {
 public:
  class FieldState : public quillon::FormFieldStateBase {
   public:
    bool validate() override { return formProbe->fieldValid; }
    bool isValid() const override { return formProbe->fieldValid; }
    void reset() override {}
    void save() override { ++formProbe->saves; }
    quillon::ViewRef build(quillon::BuildContext& context) override {
      // Makes the field known to the form around it; validate and save are then called through
      // that form.
      registerWithForm();
      formProbe->sender = &context;
      return quillon::makeView<quillon::SizedBox>(1.0, 1.0);
    }
  };
  std::unique_ptr<quillon::State> createState() const override { return std::make_unique<FieldState>(); }
};

class ProbeFormView : public quillon::StatefulView {
 public:
  class ProbeFormState : public TovikFormState {
   public:
    language::TovikOrderedMap<std::string, TovikValue> fieldValues() const override { return {}; }
    void saveFormField(const std::string& field, const std::string& value) override {
      // Joined into one text so that a test sees how the action text was split between field and
      // value.
      formProbe->saved.push_back(field + "=" + value);
    }
    void clearFormField(const std::string& field) override { formProbe->cleared.push_back(field); }
    quillon::ViewRef buildBody(quillon::BuildContext&) override { return quillon::makeView<ProbeField>(); }
  };
  std::unique_ptr<quillon::State> createState() const override { return std::make_unique<ProbeFormState>(); }
};

class ProbeFormBuilder : public TovikWidgetBuilder {
 public:
  ProbeFormBuilder() : TovikWidgetBuilder("TestForm") {}
  quillon::ViewRef build(const TovikParamsPtr&, const quillon::ViewRef&) const override {
    return quillon::makeView<ProbeFormView>();
  }
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TovikRegister& reg = TovikRegister::defaultRegister();
    first = std::make_shared<CountingBuilder>("TestFirst");
    second = std::make_shared<CountingBuilder>("TestSecond");
    // The builders stay in the process-wide register after the test. The next SetUp registers new
    // ones under the same names, and since later registrations win, its build counts start at 0.
    reg.addAllBuilders({first, second, std::make_shared<StatefulItemBuilder>(), std::make_shared<ProbeFormBuilder>()});
    formProbe = &probe;
  }
  void TearDown() override {
    // RepeatCounts installs a lambda that captures a local vector by reference, so the hook must
    // not outlive the test body.
    tovikRenderHost().build.onParamCoerced = nullptr;
    formProbe = nullptr;
  }

  language::TovikRootElementPtr parse(const std::string& text) { return language::TovikElementParser::fromString(text); }
  // A variable declared on the document's root, else on its first element.
  TovikSubscribeVariable& variable(const language::TovikRootElementPtr& root, const std::string& name) {
    // The variable is read from params after mounting. Tests call this several times on one
    // document, so mounting again has to keep the same variable with its current value.
    mountTovikElement(*root);
    if (const TovikValue* value = root->params.find(name)) return *value->objectPtr<TovikSubscribeVariable>();
    mountTovikElement(*root->children.at(0));
    // The name must be declared on the root or on its first child.
    return *root->children.at(0)->params.find(name)->objectPtr<TovikSubscribeVariable>();
  }

  std::shared_ptr<CountingBuilder> first;
  std::shared_ptr<CountingBuilder> second;
  FormProbe probe;
};

TEST_F(RuntimeTest, ChangingOneVariableRebuildsOnlyItsReadersOnce) {
  // Each variable has exactly one reader, so a change of b gives only TestSecond a reason to
  // rebuild.
  auto root = parse("@a: 1\n@b: 1\nColumn\n  TestFirst v: $a\n  TestSecond w: $b\n");
  quillon::HeadlessHost host({100, 100});
  host.setRootView(quillon::makeView<TovikBuilder>(root));
  host.pump();
  // Taken after the first frame, so the builds of mounting do not count.
  const int firstBefore = first->builds;
  const int secondBefore = second->builds;

  variable(root, "b").setValue(TovikValue(2));
  // Two changes before one pump, from 1 to 2 to 3, must lead to a single rebuild.
  variable(root, "b").setValue(TovikValue(3));
  host.pump();
  EXPECT_EQ(second->builds, secondBefore + 1);
  EXPECT_EQ(first->builds, firstBefore);

  variable(root, "b").setValue(TovikValue(3));
  host.pump();
  EXPECT_EQ(second->builds, secondBefore + 1) << "an unchanged value notifies nobody";
}

TEST_F(RuntimeTest, ChangeDuringLayoutRebuildsOnceAfterTheFrame) {
  auto root = parse("TestFirst @a: 1\n  TestSecond w: $a\n");
  TovikSubscribeVariable& a = variable(root, "a");
  int layouts = 0;
  int buildsSeenInLayout = -1;
  quillon::HeadlessHost host({100, 100});
  // Made once outside the callback, so both layouts return the same view and the new layout by
  // itself gives the document no reason to rebuild.
  auto document = quillon::makeView<TovikBuilder>(root);
  host.setRootView(quillon::makeView<quillon::LayoutBuilder>(
      [&](quillon::BuildContext&, const quillon::BoxConstraints&) {
        // The first layout only mounts the document. The second changes the variable twice in the
        // middle of the frame and notes the build count at that point.
        if (++layouts == 2) {
          a.setValue(TovikValue(7));
          a.setValue(TovikValue(8));
          buildsSeenInLayout = second->builds;
        }
        return document;
      }));
  host.pump();
  const int before = second->builds;
  host.resize({120, 100}, 1);  // lays the builder out again
  host.pump();
  EXPECT_EQ(layouts, 2);
  EXPECT_EQ(second->builds, buildsSeenInLayout) << "no rebuild inside the frame that changed it";
  EXPECT_EQ(second->builds, before);
  // This frame runs the one rebuild that the two changes asked for, giving before + 1; the next
  // pump finds nothing left to do.
  host.pump();
  EXPECT_EQ(second->builds, before + 1);
  host.pump();
  EXPECT_EQ(second->builds, before + 1);
}

TEST_F(RuntimeTest, RepeatItemsKeepTheirStateWhenTheCountGrows) {
  auto root = parse("Column @n: 2\n  Repeat count: $n\n    @Item\n      TestItem\n");
  quillon::HeadlessHost host({100, 100});
  // The counter may still hold states from other tests.
  StatefulItem::statesMade = 0;
  host.setRootView(quillon::makeView<TovikBuilder>(root));
  host.pump();
  EXPECT_EQ(StatefulItem::statesMade, 2);
  variable(root, "n").setValue(TovikValue(3));
  host.pump();
  EXPECT_EQ(StatefulItem::statesMade, 3) << "the first two items keep their states";
  // Going from three items to one creates no state, so the total stays at 3: the item that remains
  // was kept, not made again.
  variable(root, "n").setValue(TovikValue(1));
  host.pump();
  EXPECT_EQ(StatefulItem::statesMade, 3);
}

TEST_F(RuntimeTest, RepeatCounts) {
  std::vector<TovikParamCoercion> reports;
  tovikRenderHost().build.onParamCoerced = [&](const TovikParamCoercion& c) { reports.push_back(c); };
  struct Case {
    std::string attributes;
    std::int64_t expected;
  };
  // A fraction is cut, 2.7 to 2, and a negative count becomes 0. The text "3" is not taken as a
  // number: alone it gives 0, and next to values it gives way to the length of that list, here 1.
  // 5000000000 does not fit in 32 bits and comes back as the limit.
  const std::vector<Case> cases = {
      {"count: 3", 3},           {"count: 2.7", 2}, {"count: -5", 0}, {"values: [1, 2, 3, 4]", 4},
      {"count: \"3\"", 0},       {"count: \"3\" values: [1]", 1},    {"", 0},
      {"count: 5000000000", kTovikRepeatSafeItemLimit},
  };
  for (const Case& c : cases) {
    auto root = parse("Repeat " + c.attributes + "\n");
    EXPECT_EQ(tovikRepeatCount(*root->children.at(0)), c.expected) << c.attributes;
  }
  ASSERT_EQ(reports.size(), 1u) << "only the capped count is reported";
  EXPECT_TRUE(reports[0].key == language::TovikParamKey("count"));
}

TEST_F(RuntimeTest, RepeatTemplateAndDirectBuild) {
  auto root = parse("Repeat count: 2\n  @A\n    TestItem\n  @B id: itemBuilder\n    TestItem\n");
  quillon::ViewList items = tovikExpandRepeat(root->children.at(0));
  ASSERT_EQ(items.size(), 2u);
  auto* item = dynamic_cast<const TovikMacrosBuilder*>(items[1].get());
  ASSERT_NE(item, nullptr);
  // @A comes first in the document, yet @B is the template used, because it has the id
  // itemBuilder.
  EXPECT_EQ(item->macrosTemplate->name, std::optional<std::string>("@B"));
  // The index starts at 0, so the second item gets 1.
  EXPECT_TRUE(*item->arguments.find("index") == TovikValue(1));

  auto noTemplate = parse("Repeat count: 3\n  TestItem\n");
  // Without a template the child is built directly, so a count of 3 still gives a single view.
  EXPECT_EQ(tovikExpandRepeat(noTemplate->children.at(0)).size(), 1u);
  EXPECT_TRUE(tovikRepeatSignals(*noTemplate->children.at(0)).empty());
}

TEST_F(RuntimeTest, FormSubmitReachesActionsCallbackThroughTheForm) {
  auto root = parse("Actions @done: 0 \"form:submit\": (){ done = done + 1 }\n  TestForm\n");
  // The reference is taken before the host mounts the document and read after the submits, so it
  // has to be the same variable that the callback changes.
  TovikSubscribeVariable& done = variable(root, "done");
  quillon::HeadlessHost host({100, 100});
  host.setRootView(quillon::makeView<TovikBuilder>(root));
  host.pump();
  // Set when the field builds, so a null here means the form was not mounted. Fatal, as the
  // pointer is dereferenced next.
  ASSERT_NE(probe.sender, nullptr);

  probe.fieldValid = false;
  TovikActionIntent::invoke(*probe.sender, "form:submit");
  EXPECT_TRUE(done.value() == TovikValue(0)) << "an invalid field stops the submit";
  EXPECT_EQ(probe.saves, 0);

  probe.fieldValid = true;
  // Same context and same mounted form, with only the validity changed. The submit now passes
  // validation, saves the one field and reaches the callback on the Actions element above the
  // form, which takes done from 0 to 1.
  TovikActionIntent::invoke(*probe.sender, "form:submit");
  EXPECT_EQ(probe.saves, 1);
  EXPECT_TRUE(done.value() == TovikValue(1));
}

TEST_F(RuntimeTest, FormActionTexts) {
  auto root = parse("TestForm\n");
  quillon::HeadlessHost host({100, 100});
  host.setRootView(quillon::makeView<TovikBuilder>(root));
  host.pump();
  // Searches upwards from the field, so it finds the state of the form around it.
  auto* state = probe.sender->findAncestorStateOfType<TovikFormState>();
  ASSERT_NE(state, nullptr);
  // The part after save names the field and all the rest is the value, colons included: field
  // email, value a:b.
  EXPECT_TRUE(state->handleTovikAction("form:save:email:a:b"));
  // An empty value is accepted as a form action but saves nothing, which is why saved holds one
  // entry below.
  EXPECT_TRUE(state->handleTovikAction("form:save:email:"));
  // With a further part after the field name the text is still handled, but nothing is cleared;
  // only the plain form:clear:name has an effect.
  EXPECT_TRUE(state->handleTovikAction("form:clear:email:x"));
  EXPECT_TRUE(state->handleTovikAction("form:clear:name"));
  // Text without the form prefix is left for other handlers, which the false result tells the
  // caller.
  EXPECT_FALSE(state->handleTovikAction("nav:back"));
  EXPECT_EQ(probe.saved, (std::vector<std::string>{"email=a:b"}));
  EXPECT_EQ(probe.cleared, (std::vector<std::string>{"name"}));
}

TEST_F(RuntimeTest, ActionFunctionStaysInTheRaisingScope) {
  std::vector<std::string> seen;
  auto accept = [&](std::string who) {
    // who is captured by value because the parameter is gone once accept returns; seen lives in
    // the test and can be taken by reference. Returning true marks the action as handled.
    return [&seen, who](const std::string& text) {
      seen.push_back(who + ":" + text);
      return true;
    };
  };
  quillon::HeadlessHost host({100, 100});
  // One view without a scope and two that share the scope canvas, so both the choice of scope and
  // the order within it can be seen.
  host.setRootView(quillon::makeView<quillon::Column>(quillon::ViewList{
      quillon::makeView<TovikActions>(accept("studio"), nullptr),
      quillon::makeView<TovikActions>(accept("canvas"), nullptr, TovikIntentHandlers{}, std::string("canvas")),
      quillon::makeView<TovikActions>(accept("canvas-newer"), nullptr, TovikIntentHandlers{},
                                      std::string("canvas"))}));
  host.pump();
  // Of the two handlers in the scope, the one registered later is asked first. It returns true, so
  // the older one does not see the action.
  TovikActionFunction::dispatch("go", std::string("canvas"));
  // No scope reaches only the handler without one, although the canvas handlers were registered
  // after it.
  TovikActionFunction::dispatch("home", std::nullopt);
  EXPECT_EQ(seen, (std::vector<std::string>{"canvas-newer:go", "studio:home"}));

  language::TovikMap args;
  // Arguments are keyed by position, so key 0 is the first one.
  args.set(TovikValue(0), TovikValue(5));
  TovikActionFunction().call(args);
  EXPECT_EQ(seen.size(), 2u) << "a number is no action text";

  // Replacing the root disposes the three views. Their handlers capture the local seen by
  // reference, so they must leave the registry along with the views.
  host.setRootView(quillon::makeView<quillon::SizedBox>(1.0, 1.0));
  host.pump();
  EXPECT_EQ(TovikActionFunction::handlerCount(), 0u) << "disposed views unregister";
}

TEST(RuntimeScopes, ScopedKeysAndLookup) {
  EXPECT_EQ(tovikScopedKey(std::nullopt, "theme"), "theme");
  // A zero byte separates scope and name, so the expected text needs its length spelled out: 13 +
  // 1 + 5 = 19. Without it the literal would end at the zero byte.
  EXPECT_EQ(tovikScopedKey(std::string("editor-chrome"), "theme"), std::string("editor-chrome\0theme", 19));
  EXPECT_EQ(tovikScopeOf(std::nullopt), nullptr);
  // A key that nobody registered gives null, just like no key at all.
  EXPECT_EQ(tovikScopeOf(std::string("unregistered")), nullptr);
  auto scope = std::make_shared<TovikRuntimeScope>();
  scope->key = "git-snap:main";
  TovikRegister::scopes()[scope->key] = scope;
  EXPECT_EQ(tovikScopeOf(std::string("git-snap:main")), scope);
  // The scopes map is shared by the process, so the entry is removed for the tests that follow.
  TovikRegister::scopes().erase(scope->key);
}

// Notes the method and body of each request and answers at once with status 200, so no network is
// involved.
class RecordingClient : public TovikHttpClientInterface {
 public:
  base::Future<TovikHttpResponse> send(const std::string& method, const std::string& url,
                                       const TovikHttpRequestOptions& options) override {
    methods.push_back(method);
    bodies.push_back(options.body);
    (void)url;
    return base::makeReadyFuture(TovikHttpResponse{200, "ok"});
  }
  std::vector<std::string> methods;
  std::vector<std::optional<std::string>> bodies;
};

TEST(RuntimeHosts, HttpVerbs) {
  base::EventLoop loop;
  RecordingClient client;
  (void)TovikHttpVerbs::get(client, "http://x/");
  (void)TovikHttpVerbs::post(client, "http://x/", std::string("payload"));
  // The futures are dropped and the loop is not run, so this also shows that the helpers call send
  // before they return.
  EXPECT_EQ(client.methods, (std::vector<std::string>{"GET", "POST"}));
  // A request without a body passes no value at all, which differs from an empty text.
  EXPECT_EQ(client.bodies[0], std::nullopt);
  EXPECT_EQ(client.bodies[1], std::optional<std::string>("payload"));
  EXPECT_EQ((TovikHttpResponse{404, "no"}).toString(), "TovikHttpResponse statusCode: 404, body: no");
}

}  // namespace
}  // namespace tovik::render
