#include "tools/layer_check/await_lifetimes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace await_lifetimes_test {

namespace fs = std::filesystem;
using tovik::layers::findAwaitLifetimes;

struct Form {
  const char* code;
  const char* reported;  // the names read after a wait, by line and then by name
};

std::string namesFound(const std::string& code, const tovik::layers::CoveredClasses& covered = {}) {
  std::string names;
  for (const auto& found : findAwaitLifetimes("x.cpp", code, covered))
    names += (names.empty() ? "" : ",") + found.name;
  return names;
}

const Form kForms[] = {
    // The conversation's deletion as it was: the caller's id and the agent read after the wait.
    {"base::Future<void> DeepSeekAgentPlugin::deleteSession(const std::string& id) {\n"
     "  if (const std::optional<std::string> file = sessionFile_(id)) write_([file = *file] { drop(file); }, \"\");\n"
     "  if (activeSessionId_ == id) co_await newSession();\n"
     "  std::erase_if(listed_, [&id](const AgentChatSession& s) { return s.id == id; });\n"
     "  publishSessions_();\n}\n",
     "id,listed_,publishSessions_"},
    // ... and as mended: its own copy, the agent's lifetime checked after the wait.
    {"base::Future<void> DeepSeekAgentPlugin::deleteSession(const std::string& asked) {\n"
     "  const std::string id = asked;\n"
     "  if (activeSessionId_ == id) {\n"
     "    const base::LifetimeToken alive = alive_.token();\n"
     "    co_await newSession();\n"
     "    if (alive.ended() || disposed_) co_return;\n"
     "  }\n"
     "  std::erase_if(listed_, [&id](const AgentChatSession& s) { return s.id == id; });\n"
     "  publishSessions_();\n}\n",
     ""},
    // Views and pointers as references; values, moved-in strings and shared owners are the frame's.
    {"Future<int> f(std::string_view name, const Item* item, std::span<const int> all) {\n"
     "  co_await later();\n  co_return name.size() + item->n + all.size();\n}\n",
     "all,item,name"},
    {"Future<int> f(std::string name, std::shared_ptr<Item> item, std::vector<int> all, int n) {\n"
     "  co_await later();\n  co_return name.size() + item->n + all.size() + n;\n}\n",
     ""},
    {"Future<int> f(std::function<void(const Item&)> each, Item&& taken) {\n"
     "  co_await later();\n  each(taken);\n}\n",
     "taken"},
    // What the operand reads is read before the wait; a loop that waits reads again after it.
    {"Future<int> f(const Pass& pass) { co_return co_await read(pass.root); }", ""},
    {"Future<void> f(const Pass& pass, std::vector<std::string> paths) {\n"
     "  for (const std::string& p : paths) {\n    use(pass.root, p);\n    co_await read(p);\n  }\n}\n",
     "pass"},
    {"Future<void> f(const Pass& pass) {\n  use(pass);\n  co_await later();\n  co_return;\n}\n", ""},
    // A shadowing member access, a nested call's own parameter and a lambda of its own are not reads.
    {"Future<void> f(const Item& id) {\n  co_await later();\n  log(other.id, ns::id);\n}\n", ""},
    {"Future<void> f() {\n  co_await later();\n  auto g = [](const Item& x) { return x.n; };\n}\n", ""},
    // A coroutine whose every caller waits for it where it calls: the referent outlives its waits.
    {"namespace {\nFuture<void> step(const Pass& pass) {\n  co_await later();\n  use(pass);\n}\n}\n"
     "Future<void> run(Pass pass) {\n  co_await step(pass);\n  Future<void> again = step(pass);\n"
     "  co_await again;\n}\n",
     ""},
    // ... but not once one caller only starts it, or names its future with a temporary argument.
    {"Future<void> step(const Pass& pass) {\n  co_await later();\n  use(pass);\n}\n"
     "void start(Pass pass) { (void)step(pass); }\n",
     "pass"},
    {"Future<void> step(const std::string& id) {\n  co_await later();\n  use(id);\n}\n"
     "Future<void> run() {\n  Future<void> going = step(\"temporary\");\n  co_await going;\n}\n",
     "id"},
    {"Future<void> step(const Pass& pass) {\n  co_await later();\n  use(pass);\n}\n"
     "Future<void> Owner::run() {\n  if (alive.ended()) co_return;\n  co_await step(*pass_);\n}\n",
     "pass"},
    // A coroutine resumes only while its loop runs: the loop is no risk.
    {"auto w = [](Future<void> f, base::EventLoop& on) -> Future<void> {\n  co_await f;\n  on.stop();\n}(f, loop);",
     ""},
    // Lambda coroutines: their captures live in the closure; a default capture is named at once.
    {"void Owner::go() {\n  (void)detach([this, folder]() -> Future<void> {\n    co_await carry(folder);\n"
     "    co_await open(folder);\n    refresh_();\n  });\n}\n",
     "folder,refresh_"},
    {"void f() {\n  auto g = [&]() -> Future<int> {\n    co_await later();\n    co_return n;\n  };\n}\n", "&"},
    {"void f() {\n  auto g = [](Pass pass) -> Future<int> {\n    co_await later();\n    co_return pass.n;\n  };\n}\n",
     ""},
    // Members: after each wait a lifetime check comes first, in the block that reads them.
    {"Future<void> Owner::load() {\n  const base::LifetimeToken alive = alive_.token();\n"
     "  const Facts facts = co_await read(root_);\n  if (alive.ended()) co_return;\n  facts_ = facts;\n"
     "  co_await later();\n  notify_();\n}\n",
     "notify_"},
    {"Future<void> Owner::load() {\n  auto alive = alive_.token();\n  co_await later();\n"
     "  if (ok) {\n    if (alive.ended()) co_return;\n    a_ = 1;\n  }\n  b_ = 2;\n}\n",
     "b_"},
    {"Future<void> Owner::load() {\n  std::weak_ptr<Owner> weak = weak_from_this();\n  co_await later();\n"
     "  auto self = weak.lock();\n  if (!self) co_return;\n  a_ = 1;\n}\n",
     ""},
    {"Future<void> Owner::load() {\n  co_await later();\n  if (alive.alive()) this->shown();\n  a_ = 1;\n}\n",
     "a_"},
    {"Future<void> Owner::load() {\n  while (more()) {\n    if (alive.ended()) co_return;\n    a_ += 1;\n"
     "    co_await later();\n  }\n}\n",
     ""},
    // A wait in a block that ends by leaving reaches nothing after the block.
    {"Future<void> Owner::go(bool same) {\n  if (same) {\n    co_await later();\n    co_return;\n  }\n  a_ = 1;\n}\n", ""},
    {"Future<void> Owner::go(bool same) {\n  if (same) {\n    co_await later();\n    b_ = 2;\n  }\n  a_ = 1;\n}\n",
     "b_,a_"},
    // The other branches of an `if` are no way on from a wait in one of them.
    {"Future<void> Owner::pick(int id) {\n  if (id == 1) {\n    co_await make();\n  } else if (id == 2) {\n"
     "    a_ = 1;\n  } else {\n    b_ = 2;\n  }\n  c_ = 3;\n}\n",
     "c_"},
    // A check in the condition that waits covers what it guards.
    {"Future<void> Owner::paste() {\n  if (co_await move() && dialogs->mounted()) clip_.clear();\n}\n", ""},
    // A frame that holds its object from the start keeps it through every wait.
    {"Future<void> Doc::load() {\n  auto self = shared_from_this();\n  co_await later();\n  a_ = 1;\n}\n", ""},
    {"Future<void> Doc::load() {\n  co_await later();\n  auto self = shared_from_this();\n  a_ = 1;\n}\n", "a_"},
    // A member read in a loop before its wait is read again after it.
    {"Future<void> Owner::load() {\n  while (more()) {\n    a_ += 1;\n    co_await later();\n  }\n}\n", "a_"},
    {"Future<void> Owner::load() {\n  for (auto& x : xs) {\n    a_ += x;\n    co_await later();\n"
     "    if (alive.ended()) co_return;\n  }\n}\n",
     ""},
    // A class body's coroutine reads its members too; a free function has none.
    {"struct Owner {\n  Future<void> load() {\n    co_await later();\n    a_ = 1;\n  }\n  int a_ = 0;\n};\n", "a_"},
    {"Future<void> load(Thing thing_) {\n  co_await later();\n  thing_.go();\n}\n", ""},
    // An accepting comment names what outlives the wait, and why.
    {"// survives-wait(server, this): the program's own locals, which its loop never outlives\n"
     "Future<void> Owner::serve(Server& server) {\n  co_await server.start();\n  use(server, a_);\n}\n",
     ""},
    {"// survives-wait(server):\nFuture<void> serve(Server& server) {\n  co_await server.start();\n  use(server);\n}\n",
     "server"},
};

TEST(AwaitLifetimes, ReportsWhatACoroutineReadsAfterAWaitThatMayHaveEndedAndNoSoundForm) {
  for (const Form& form : kForms) EXPECT_EQ(namesFound(form.code), form.reported) << form.code;
}

TEST(AwaitLifetimes, AnOwnerBoundClassCoversItsMemberCoroutinesButNotItsConstOnesAndAKeptClassAllOfThem) {
  const char* code =
      "Future<void> GitSession::load() {\n  co_await later();\n  a_ = 1;\n}\n"
      "Future<int> GitSession::count() const {\n  co_await later();\n  co_return a_;\n}\n";
  const std::string header =
      "template <class T, class... Args>\nstruct std::coroutine_traits<base::Future<T>, tovik::editor::GitSession&, "
      "Args...> {\n  using promise_type = base::OwnerBoundPromise<T, tovik::editor::GitSession>;\n};\n"
      "// survives-wait(this): the studio keeps it for its whole run\n// (made once at start-up)\n"
      "class Catalog final : public Base {};\n"
      "// survives-wait(this):\nclass Unsaid {};\n";
  const tovik::layers::CoveredClasses covered = tovik::layers::coveredClasses(header);
  EXPECT_EQ(covered.ownerBound, std::set<std::string>{"GitSession"});
  EXPECT_EQ(covered.kept, std::set<std::string>{"Catalog"});
  EXPECT_EQ(namesFound(code, {{"GitSession"}, {}}), "a_");
  EXPECT_EQ(namesFound(code, {{}, {"GitSession"}}), "");
  EXPECT_EQ(namesFound(code), "a_,a_");
  // A specialisation for the const owner covers the const coroutines too.
  const tovik::layers::CoveredClasses both = tovik::layers::coveredClasses(
      header + "template <class T, class... Args>\nstruct std::coroutine_traits<base::Future<T>, const "
               "tovik::editor::GitSession&, Args...> {};\n");
  EXPECT_EQ(both.ownerBound, (std::set<std::string>{"GitSession", "const GitSession"}));
  EXPECT_EQ(namesFound(code, both), "");
}

// A generated source may hold a line of hundreds of kilobytes: it is read without recursing per character.
TEST(AwaitLifetimes, AVeryLongLineIsReadLikeAShortOne) {
  const std::string longLine(300000, 'a');
  const tovik::layers::CoveredClasses covered =
      tovik::layers::coveredClasses("// " + longLine + " survives-wait(this): kept\nclass Kept {};\n");
  EXPECT_EQ(covered.kept, std::set<std::string>{"Kept"});
}

TEST(AwaitLifetimes, FindsCallersInOtherFilesAndNamesTheFileTheLineAndTheWait) {
  const fs::path root = fs::temp_directory_path() / ("await_lifetimes_" + std::to_string(std::random_device{}()));
  fs::create_directories(root / "agents");
  fs::create_directories(root / "editor");
  std::ofstream(root / "agents/step.cpp") << "Future<void> step(const Pass& pass) {\n  co_await later();\n"
                                             "  use(pass);\n}\n"
                                             "Future<void> switchTo(const std::string& id) {\n\n"
                                             "  co_await later();\n  use(id);\n}\n";
  std::ofstream(root / "editor/caller.cpp") << "Future<void> run(Pass pass) { co_await step(pass); }\n"
                                               "void pick(Agent& a) { (void)a.switchTo(\"x\"); }\n";
  const auto found = findAwaitLifetimes(root);
  fs::remove_all(root);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, "agents/step.cpp");
  EXPECT_EQ(found[0].line, 8);
  EXPECT_EQ(found[0].waitLine, 7);
  EXPECT_EQ(tovik::layers::describe(found[0]).rfind("agents/step.cpp:8: switchTo reads its reference parameter 'id'", 0),
            0u);
}

}  // namespace await_lifetimes_test
