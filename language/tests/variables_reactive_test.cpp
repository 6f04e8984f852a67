/*
 * Exercises the reactive variables: when a new value notifies listeners, how the walk over them
 * behaves, how a member variable follows a path inside its base, and how a callback runs its
 * statements. A value set through setValue is compared with the old one, stored if it differs, and
 * then announced to the listeners in the order they were added. Listening to a member variable
 * registers on its base, which is why the member test counts listeners there.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "language/variables/walk_member_path.h"

namespace tovik::language {
namespace {

TEST(VariablesReactive, ChangeTest) {
  auto list = TovikValue::list({1, 2});
  struct Case {
    TovikValue before;
    TovikValue after;
    bool notifies;
  };
  // What counts is the language's equality: 1 and 1.0 are the same and a list equals itself, but a
  // second list with equal items is a change.
  const std::vector<Case> cases = {
      {1, 1.0, false},
      {1, 2, true},
      {"a", "a", false},
      {"a", "b", true},
      {nullptr, nullptr, false},
      {nullptr, false, true},
      {list, list, false},
      {list, TovikValue::list({1, 2}), true},
      {TovikDuration{5}, TovikDuration{5}, false},
  };
  for (const auto& c : cases) {
    auto variable = std::make_shared<TovikSubscribeVariable>(c.before);
    int calls = 0;
    variable->addListener(makeTovikListener([&] { ++calls; }));
    variable->setValue(c.after);
    EXPECT_EQ(calls, c.notifies ? 1 : 0) << tovikTextForm(c.before) << " -> " << tovikTextForm(c.after);
    // Without a change the old value stays: after 1 is set to 1.0 the variable still holds the
    // integer 1, which == could not show.
    EXPECT_TRUE(variable->value().identical(c.notifies ? c.after : c.before));
  }
}

TEST(VariablesReactive, ListenersAndNotificationOrder) {
  auto variable = std::make_shared<TovikSubscribeVariable>(0);
  std::vector<std::string> log;
  auto a = makeTovikListener([&] { log.push_back("A"); });
  auto b = makeTovikListener([&] {
    log.push_back("B");
    if (variable->value() == TovikValue(1)) throw std::runtime_error("B fails");
  });
  auto c = makeTovikListener([&] { log.push_back("C"); });
  variable->addListener(a);
  variable->addListener(a);
  EXPECT_EQ(variable->listeners().size(), 1u);
  variable->addListener(b);
  variable->addListener(c);

  // The exception from B ends the walk before C and does not leave setValue. The new value was
  // stored before the walk, since B already reads 1.
  variable->setValue(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(variable->value() == TovikValue(1));
  log.clear();
  variable->setValue(2);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));

  variable->removeListener(a);
  EXPECT_EQ(variable->listeners().size(), 2u);
  log.clear();
  variable->setValueWithoutNotify(3);
  EXPECT_TRUE(log.empty());

  // A listener added during the walk runs in the same walk.
  auto late = makeTovikListener([&] { log.push_back("late"); });
  auto adder = makeTovikListener([&] { variable->addListener(late); });
  auto fresh = std::make_shared<TovikSubscribeVariable>(0);
  fresh->addListener(adder);
  // The adder captures variable by reference, so after this assignment it adds to the very
  // variable being notified; without it, late would join the old one and never run.
  variable = fresh;
  variable->setValue(1);
  EXPECT_EQ(log, std::vector<std::string>{"late"});
}

TEST(VariablesReactive, IdsFollowOneSequence) {
  // Ids are compared relative to the first, since earlier tests may have taken numbers; creating
  // another variable between these would shift them.
  auto first = std::make_shared<TovikSubscribeVariable>();
  auto callback = std::make_shared<TovikCallbackVariable>(std::vector<std::string>{}, std::vector<TovikCallbackVariable::Statement>{});
  auto member = std::make_shared<TovikMemberSubscribeVariable>(first, std::vector<std::string>{"x"});
  EXPECT_EQ(callback->id(), first->id() + 1);
  EXPECT_EQ(member->id(), first->id() + 2);
}

TEST(VariablesReactive, MemberVariable) {
  auto address = TovikValue::map();
  auto user = TovikValue::map();
  user.asMap()->set("name", "Ann");
  auto base = std::make_shared<TovikSubscribeVariable>(user);
  auto city = std::make_shared<TovikMemberSubscribeVariable>(base, std::vector<std::string>{"address", "city"});
  EXPECT_TRUE(city->value().isNone());
  int calls = 0;
  auto listener = makeTovikListener([&] { ++calls; });
  city->addListener(listener);
  EXPECT_EQ(base->listeners().size(), 1u);
  address.asMap()->set("city", "Oslo");
  auto next = TovikValue::map();
  next.asMap()->set("address", address);
  base->setValue(next);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(city->value() == TovikValue("Oslo"));
  auto nested = std::make_shared<TovikMemberSubscribeVariable>(
      std::make_shared<TovikMemberSubscribeVariable>(base, std::vector<std::string>{"address"}),
      std::vector<std::string>{"city"});
  EXPECT_TRUE(nested->value() == TovikValue("Oslo"));
  // The same listener reaches base through both members, and base keeps it once; so removing it
  // through city below leaves base with none.
  nested->addListener(listener);
  EXPECT_EQ(base->listeners().size(), 1u);
  EXPECT_EQ(city->toString(), "<member:address.city=Oslo>");
  EXPECT_EQ(std::make_shared<TovikSubscribeVariable>(1)->toString(), "<int:1>");
  city->removeListener(listener);
  EXPECT_TRUE(base->listeners().empty());
}

TEST(VariablesReactive, WalkMemberPath) {
  auto rows = TovikValue::list({"r0", "r1"});
  auto data = TovikValue::map();
  data.asMap()->set("rows", rows);
  struct Case {
    std::vector<std::string> path;
    TovikValue expected;
  };
  // A step into a list must be an index in range; a bad index, a missing key or a step into a text
  // gives null, and an empty path gives the root itself.
  for (const auto& c : std::vector<Case>{{{"rows", "1"}, "r1"},
                                         {{"rows", "2"}, nullptr},
                                         {{"rows", "-1"}, nullptr},
                                         {{"rows", "x"}, nullptr},
                                         {{"missing", "x"}, nullptr},
                                         {{"rows", "0", "deeper"}, nullptr},
                                         {{}, data}}) {
    EXPECT_TRUE(walkMemberPath(data, c.path).identical(c.expected));
  }
}

TEST(VariablesReactive, CallbackVariable) {
  std::vector<TovikCallbackVariable::Statement> statements = {
      [](const TovikMapPtr&) -> TovikValue { throw std::runtime_error("first fails"); },
      [](const TovikMapPtr& args) -> TovikValue { return args ? args->get("x") : TovikValue("none"); },
  };
  TovikCallbackVariable callback({"x"}, statements);
  // The first statement's exception does not stop the second, whose result is returned. Without
  // arguments the statements get a null map, hence the check in the second.
  EXPECT_TRUE(callback.call() == TovikValue("none"));
  auto args = std::make_shared<TovikMap>();
  args->set("x", 7);
  EXPECT_TRUE(callback.call(args) == TovikValue(7));
  EXPECT_EQ(callback.toString(), "{argumentNames: [x], callbacks.length: 2}");
  // An empty statement leaves the result missing, and toString omits argumentNames when there are
  // none.
  TovikCallbackVariable bare({}, {nullptr});
  EXPECT_TRUE(bare.call().isNone());
  EXPECT_EQ(bare.toString(), "{callbacks.length: 1}");
}

}  // namespace
}  // namespace tovik::language
