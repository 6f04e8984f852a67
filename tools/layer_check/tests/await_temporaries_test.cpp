#include "tools/layer_check/await_temporaries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace await_temporaries_test {

namespace fs = std::filesystem;
using tovik::layers::findAwaitTemporaries;

struct Form {
  const char* code;
  int reported;  // 1 for the forms g++ 12 destroys twice, 0 for the sound ones
};

// Each form was built with g++ 12 (-O2, address and undefined checks) against a counted type.
const Form kForms[] = {
    // Destroyed twice or freed early.
    {"Future<int> f(bool c) { co_await (c ? make() : other()); }", 1},
    {"Future<int> f(bool c) { co_await run(c ? Counted(1) : a); }", 1},
    {"Future<int> f(bool c) { co_await run(c ? std::string(\"a\") : std::string(\"b\")); }", 1},
    {"Future<int> f() { Counted c; int r = co_await run([c] { return c.v; }); }", 1},
    {"Future<int> f() { int r = co_await run([s = std::string(\"x\")] { return s.size(); }); }", 1},
    {"Future<int> f() { int r = co_await run([=]() mutable { return c.v; }); }", 1},
    {"Future<int> f() {\n  try {\n    co_await pool().runInOrder<void>([source, id = *id] {\n      write(source);\n    });\n  } catch (...) {}\n}", 1},
    {"Future<int> f() { int r = apply(co_await later(1), [c] { return c.v; }); }", 1},
    {"Future<int> f() { int r = apply(sink(Counted(1)), [c] { return c.v; }) + co_await later(1); }", 1},
    {"Future<int> f() { int r = co_await take(Holder{Counted(1)}); }", 1},
    {"Future<int> f() { int r = co_await take({Counted(1), Counted(2)}); }", 1},
    {"Future<int> f() { if (ok) co_await create(Config{std::vector<std::string>(2)}); }", 1},
    // Sound.
    {"Future<int> f() { int r = co_await send(std::string(\"Page.enable\")); }", 0},
    {"Future<int> f() { int r = co_await take(std::vector<int>(3, 1)); }", 0},
    {"Future<int> f() { int r = co_await run([&] { return c.v; }); }", 0},
    {"Future<int> f() { int r = co_await run([this, &s](int x) { return s.size() + x; }); }", 0},
    {"Future<int> f() { auto l = [c] { return c.v; }; int r = co_await run(std::move(l)); }", 0},
    {"Future<int> f() { int r = co_await retain({}); co_await create(Config{}); }", 0},
    {"Future<int> f(bool c) { co_await write(step.file, c ? step->before : step->after); }", 0},
    {"Future<int> f(bool c) { int r = c ? co_await take(Counted(1)) : 2; }", 0},
    {"Future<int> f() { int r = co_await later(1) ? sink(Counted(1)) : sink(Counted(2)); }", 0},
    {"Future<int> f() { int r = (co_await makeHolder()).field + sink(co_await make()); }", 0},
    {"Future<int> f() { bool r = co_await make() != Counted(9); }", 0},
    {"Future<int> f() { for (const Counted& c : co_await makeVector()) s += c.v; }", 0},
    {"Future<int> f() { co_return co_await take(Counted(10)); }", 0},
    {"Future<int> f() { Future<int> named = take(Counted(12)); co_await named; }", 0},
    {"Future<int> f() { co_await x; auto g = [c] { return c; }; }", 0},
    {"Future<int> f() { Holder h{Counted(1)}; co_await x; run([c] { return c; }); }", 0},
    {"Future<int> f() { co_await x; }\nvoid g() { run([c] { return c ? 1 : 2; }, Holder{1}); }", 0},
    {"Future<int> f() { co_await run([&] { return c ? make() : other(); }); }", 0},
    {"Future<int> f() { /* co_await run([c] {}) */ log(\"co_await run([c] {})\"); }", 0},
    {"struct A { Awaiter operator co_await() && { return {std::move(state_)}; } };", 0},
};

TEST(AwaitTemporaries, ReportsTheFormsTheCompilerDestroysTwiceAndNoSoundForm) {
  for (const Form& form : kForms) {
    const auto found = findAwaitTemporaries("x.cpp", form.code);
    EXPECT_EQ(static_cast<int>(found.size()), form.reported) << form.code;
  }
}

TEST(AwaitTemporaries, NamesTheFileAndTheLineOfTheTemporary) {
  const fs::path root = fs::temp_directory_path() / ("await_check_" + std::to_string(std::random_device{}()));
  fs::create_directories(root / "editor/widgets");
  fs::create_directories(root / "build/editor");
  const char* code = "Future<void> f(bool folder) {\n  // co_await (a ? b() : c());\n\n  co_await (folder ?\n"
                     "      createDirectory(path) : createFile(path));\n}\n";
  std::ofstream(root / "editor/widgets/menu.cpp") << code;
  std::ofstream(root / "build/editor/generated.cpp") << code;  // build folders are not sources
  const auto found = findAwaitTemporaries(root);
  fs::remove_all(root);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, "editor/widgets/menu.cpp");
  EXPECT_EQ(found[0].line, 4);
  EXPECT_NE(tovik::layers::describe(found[0]).find("editor/widgets/menu.cpp:4: "), std::string::npos);
}

}  // namespace await_temporaries_test
