#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "language/expression/tovik_invocable.h"
#include "base/loop/event_loop.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "render/components/navigator/tovik_file_controller.h"
#include "render/components/navigator/tovik_input_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/hosts/tovik_remote_content_loader.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::render {
namespace {

using quillon::TextEditingController;
using quillon::TextSelection;

TEST(NavigatorInput, TokenBeforeTheCaret) {
  const struct {
    const char* text;
    int caret;
    int start;
    const char* token;
  } cases[] = {
      {"hello wor", 9, 6, "wor"},   {"hello wor", 6, 6, ""},    {"a\tb\nc", 5, 4, "c"},
      {"abc", 99, 0, "abc"},        {"abc", -3, 0, ""},         {"héllo wö", 8, 6, "wö"},
  };
  for (const auto& c : cases) {
    auto [start, token] = tovikTokenAt(c.text, c.caret);
    EXPECT_EQ(start, c.start) << c.text;
    EXPECT_EQ(token, c.token) << c.text;
  }
}

class NavigatorInputTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TovikInputController::detach("note", *first);
    TovikInputController::detach("note", *second);
  }
  std::shared_ptr<TextEditingController> first = std::make_shared<TextEditingController>("");
  std::shared_ptr<TextEditingController> second = std::make_shared<TextEditingController>("");
};

TEST_F(NavigatorInputTest, InsertAndReplaceTokenMoveTheCaret) {
  const struct {
    const char* text;
    int caret;  // -1: no selection
    bool replace;
    const char* argument;
    const char* expected;
    int expectedCaret;
  } cases[] = {
      {"ab", -1, false, "X", "abX", 3},
      {"abcd", 2, false, "XY", "abXYcd", 4},
      {"say hel", 7, true, "hello", "say hello", 9},
      {"say helwords", 7, true, "hello", "say hellowords", 9},
      {"say ", 4, true, "@bob", "say @bob", 8},
      {"ab", 10, false, "!", "ab!", 3},
  };
  for (const auto& c : cases) {
    std::vector<std::string> changes;
    TovikInputController::attach("note", first, nullptr, [&](const std::string& text) { changes.push_back(text); });
    first->setText(c.text);
    if (c.caret >= 0) {
      quillon::TextEditingValue value = first->value();
      value.selection = TextSelection::collapsed(std::min<int>(c.caret, static_cast<int>(value.text.size())));
      if (c.caret > static_cast<int>(value.text.size())) value.selection.baseOffset = c.caret;
      first->setValue(value);
    }
    if (c.replace) TovikInputController::replaceToken("note", c.argument);
    else TovikInputController::insert("note", c.argument);
    EXPECT_EQ(first->text(), c.expected) << c.text;
    EXPECT_EQ(first->selection().baseOffset, c.expectedCaret) << c.text;
    EXPECT_EQ(changes, std::vector<std::string>{c.expected}) << c.text;
  }
}

TEST_F(NavigatorInputTest, TheLatestAttachedFieldReceivesTheCalls) {
  TovikInputController::attach("note", first, nullptr);
  TovikInputController::attach("note", first, nullptr);
  TovikInputController::attach("note", second, nullptr);
  TovikInputController::insert("note", "x");
  EXPECT_EQ(second->text(), "x");
  EXPECT_EQ(first->text(), "");
  TovikInputController::detach("note", *second);
  TovikInputController::insert("note", "y");
  EXPECT_EQ(first->text(), "y") << "attaching twice kept one entry, which now takes the calls";
  TovikInputController::detach("note", *first);
  TovikInputController::insert("note", "z");
  TovikInputController::insert("", "z");
  TovikInputController::focus("never");
  EXPECT_EQ(first->text(), "y");
}

TEST_F(NavigatorInputTest, AmbientFunctionsNeedTexts) {
  TovikAmbientScope scope;
  TovikInputController controller(&scope);
  TovikInputController::attach("note", first, nullptr);
  auto insert = scope.resolve("input").asMap()->get("insert").objectAs<language::TovikInvocable>();
  ASSERT_TRUE(insert);
  insert->invoke({language::TovikValue("note"), language::TovikValue(5)}, nullptr);
  insert->invoke({language::TovikValue("note")}, nullptr);
  EXPECT_EQ(first->text(), "");
  insert->invoke({language::TovikValue("note"), language::TovikValue("ok")}, nullptr);
  EXPECT_EQ(first->text(), "ok");
}

// A project loader that has some files locally and others only remotely.
class FakeProjectLoader : public TovikDataLoaderInterface,
                          public TovikBytesLoaderInterface,
                          public TovikRemoteContentLoader {
 public:
  base::Future<std::optional<std::string>> loadString(const std::string&) override {
    return base::makeReadyFuture(std::optional<std::string>());
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path) override {
    if (path == "docs/guide.pdf") return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3}));
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> fetchRemote(const std::string& path) override {
    if (path == "remote/pic.png") return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{9}));
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  }
};

class NavigatorFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tovikRenderHost().services.defaultDataLoader = std::make_shared<FakeProjectLoader>();
    tovikRenderHost().navigation.handOverHook = [this](TovikFileRequest request) {
      requests.push_back(std::move(request));
      return base::makeReadyFuture();
    };
  }
  void TearDown() override {
    tovikRenderHost().services.defaultDataLoader = nullptr;
    tovikRenderHost().navigation.handOverHook = nullptr;
  }
  std::vector<TovikFileRequest> requests;
  // Awaited loads resume as microtasks of the loop.
  base::EventLoop loop;
};

TEST_F(NavigatorFileTest, RequestsByKindOfReference) {
  using Bytes = std::vector<std::uint8_t>;
  const struct {
    const char* reference;
    std::optional<std::string> name;
    std::optional<TovikFileRequest> expected;
  } cases[] = {
      {"https://example.org/files/report.pdf?x=1", std::nullopt,
       TovikFileRequest{std::nullopt, "https://example.org/files/report.pdf?x=1", "report.pdf", "application/pdf"}},
      {"https://example.org/", std::nullopt,
       TovikFileRequest{std::nullopt, "https://example.org/", "file", "application/octet-stream"}},
      {"data:,hi%21", std::nullopt, TovikFileRequest{Bytes{'h', 'i', '!'}, std::nullopt, "file", "application/octet-stream"}},
      {"data:text/plain;base64,aGk=", "note.txt", TovikFileRequest{Bytes{'h', 'i'}, std::nullopt, "note.txt", "text/plain"}},
      {"data:text/plain,", std::nullopt, std::nullopt},
      {"docs/guide.pdf", std::nullopt, TovikFileRequest{Bytes{1, 2, 3}, std::nullopt, "guide.pdf", "application/pdf"}},
      {"remote/pic.png", "../../../.bashrc", TovikFileRequest{Bytes{9}, std::nullopt, ".bashrc", "image/png"}},
      {"docs/guide.pdf", "a\\b\\..", std::nullopt},
      {"docs/guide.pdf", "..", std::nullopt},
      {"docs/missing.pdf", std::nullopt, std::nullopt},
      {"../secret", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    requests.clear();
    base::Future<void> done = TovikFileController::hand(c.reference, c.name);
    loop.runUntilIdle();
    EXPECT_TRUE(done.isReady()) << c.reference;
    if (c.expected) {
      ASSERT_EQ(requests.size(), 1u) << c.reference;
      EXPECT_EQ(requests[0], *c.expected) << c.reference << " " << requests[0].fileName << " " << requests[0].mimeType;
    } else {
      EXPECT_TRUE(requests.empty()) << c.reference;
    }
  }
}

TEST_F(NavigatorFileTest, AmbientOpenNeedsANonEmptyReference) {
  TovikAmbientScope scope;
  TovikFileController controller(&scope);
  auto open = scope.resolve("file").asMap()->get("open").objectAs<language::TovikInvocable>();
  ASSERT_TRUE(open);
  open->invoke({}, nullptr);
  open->invoke({language::TovikValue("")}, nullptr);
  EXPECT_TRUE(requests.empty());
  open->invoke({language::TovikValue("data:,x"), language::TovikValue("x.txt")}, nullptr);
  loop.runUntilIdle();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].fileName, "x.txt");
  tovikRenderHost().navigation.handOverHook = nullptr;
  EXPECT_TRUE(TovikFileController::hand("data:,x", std::nullopt).isReady());
}

}  // namespace
}  // namespace tovik::render
