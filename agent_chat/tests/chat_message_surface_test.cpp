/*
 * Shows single chat messages through a markup document and checks when that document is used, when
 * the native tile replaces it and what gets logged. A surface takes markup, rows, a fallback
 * builder, an action callback and an import reader; the fixture supplies all of these and records
 * the log lines and the actions. Each test renders a surface, lets it settle and then looks at the
 * shown texts and at the surface's facts. Further tests cover the tile that chooses between the
 * views and the data of the author row.
 */
#include "agent_chat/blocks/chat_message_surface.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "agent_chat/blocks/chat_message_tile.h"
#include "agent_chat/tests/chat_panel_fixture.h"
#include "quillon/foundation/debug_print.h"
#include "render/runtime/actions/tovik_actions.h"

namespace tovik::agent_chat {
namespace {

using agents::AgentChatMessage;
using agents::AgentMessageRole;

// The path appears in the logged lines, and its folder is where imports are looked up: "import
// card" asks for "chrome/card".
constexpr const char* kPath = "chrome/chat_message.tovik";

// A message surface alone, with the debug log kept.
class ChatMessageSurfaceTest : public testing::ChatPanelTest {
 protected:
  void SetUp() override {
    // The sink writes into this fixture, so it must be replaced again before the fixture is
    // destroyed.
    previousSink_ = quillon::setDebugPrintSink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    // The view is taken down first, while the sink and the fixture's callbacks are still in place.
    // The previous sink is restored after that.
    host.render(quillon::SizedBox::shrink());
    host.pump();
    quillon::setDebugPrintSink(previousSink_);
  }

  // Builds the one variable the documents read, msg, with a text and an action. Each call makes a
  // new map, so a second render brings new rows even when the markup is the same.
  static ChatSurfaceVariables rows(const std::string& text, const std::string& action = "") {
    return std::make_shared<std::map<std::string, base::Json>>(
        std::map<std::string, base::Json>{{"msg", base::Json{{"text", text}, {"action", action}}}});
  }
  std::shared_ptr<ChatMessageSurface> surface(const std::string& markup, ChatSurfaceVariables variables) {
    auto view = std::make_shared<ChatMessageSurface>(
        markup, std::move(variables),
        [](quillon::BuildContext&) -> quillon::ViewRef {
          // This text stands for the native tile, so finding it on screen proves that the fallback
          // was built.
          return std::make_shared<quillon::Text>("native tile", quillon::TextStyle{});
        },
        [this](const std::string& action) {
          // The action is recorded before it is judged, so asked also holds those that are
          // declined. Returning false lets the action travel on to the scope above.
          asked.push_back(action);
          return action.starts_with("chat:");
        },
        kPath);
    view->imports = [this](const std::string& path) {
      // A path that is not listed gives a future that is already complete and holds no text, which
      // the surface treats as an import not found.
      auto found = importable.find(path);
      return base::makeReadyFuture(found == importable.end() ? std::optional<std::string>() : found->second);
    };
    return view;
  }
  // The surface inside an action scope of its own, which records what reaches it.
  void render(std::shared_ptr<ChatMessageSurface> view, bool outerScope = false) {
    quillon::ViewRef child = view;
    // The outer scope accepts whatever reaches it, so above shows exactly what the surface's own
    // callback has declined.
    if (outerScope)
      child = std::make_shared<render::TovikActions>(
          [this](const std::string& action) {
            above.push_back(action);
            return true;
          },
          child);
    host.render(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<quillon::Directionality>(quillon::TextDirection::ltr, child)));
    settle();
  }
  const ChatMessageSurfaceFacts& facts() {
    auto all = chatMessageSurfacesUnder(*host.binding().rootElement(host.viewId()));
    // With no surface in the tree, at() throws instead of reading past the end. The tests call
    // facts() again after each render.
    EXPECT_EQ(all.size(), 1u);
    return *all.at(0);
  }

  std::vector<std::string> lines, asked, above;
  std::map<std::string, std::optional<std::string>> importable;
  quillon::DebugPrintSink previousSink_;
};

std::string deeplyNested() {
  std::string text;
  // Each level is indented two spaces deeper, so the last of the 1100 lines starts with 2198
  // spaces and the text grows to about 1.2 million characters. Such a depth must end in a reported
  // parse failure.
  for (int level = 0; level < 1100; ++level) text += std::string(size_t(level) * 2, ' ') + "Column\n";
  return text;
}

TEST_F(ChatMessageSurfaceTest, ADocumentThatCannotBeShownFallsBackWithItsReasonLogged) {
  const struct {
    std::string markup;
    std::string reason;
  } cases[] = {
      {"  \n\t", "пуст или не найден"},
      {deeplyNested(), "не разобрался: "},
      {"import card\n$Card title: \"x\"\n", "не найден импорт `chrome/card`"},
      {"$Nowhere title: \"x\"\nText \"a\"\n", "не разрешён макрос `$Nowhere`"},
      {"@Box $x\n  Text {x}\n", "в корне нечего рисовать — только макросы и импорты"},
  };
  for (const auto& each : cases) {
    lines.clear();
    render(surface(each.markup, rows("hello")));
    SCOPED_TRACE(each.reason);
    EXPECT_TRUE(shows("native tile"));
    EXPECT_TRUE(facts().failed());
    ASSERT_EQ(lines.size(), 1u);
    // The start and the end of the line are compared separately, because details may stand between
    // them, such as the parser's own message after "не разобрался: ". The ending says that the
    // native tile is shown.
    EXPECT_TRUE(lines[0].starts_with(std::string("[chat] ") + kPath + ": " + each.reason)) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" — показана нативная плитка")) << lines[0];
    // Removing the surface makes the next case start with a new one. Otherwise the next render
    // would update this one and carry its state over.
    host.render(quillon::SizedBox::shrink());
    host.pump();
  }
}

TEST_F(ChatMessageSurfaceTest, NewRowsChangeTheVariablesWithoutAParseAndANewTextIsParsedAgain) {
  const std::string markup = "Text key: \"said\" {msg[\"text\"]}\n";
  render(surface(markup, rows("first")));
  EXPECT_TRUE(shows("first"));
  // The tree and the variable are kept from the first render, to be compared by identity and not
  // by content after the second.
  const language::TovikRootElementPtr tree = facts().tree();
  ASSERT_TRUE(tree);
  ASSERT_TRUE(tree->params.find("msg"));
  const language::TovikValue variable = *tree->params.find("msg");

  render(surface(markup, rows("second")));
  EXPECT_TRUE(shows("second"));
  EXPECT_FALSE(shows("first"));
  // Comparing the pointers shows that the old tree was reused; a new parse would have made another
  // object, even from equal text.
  EXPECT_EQ(facts().tree(), tree) << "the same text is not parsed again";
  EXPECT_TRUE(facts().tree()->params.find("msg")->identical(variable)) << "the variable keeps its identity";

  // A broken text falls back; a good one after it brings a document back, reading the same rows.
  render(surface("@Box $x\n  Text {x}\n", rows("third")));
  EXPECT_TRUE(shows("native tile"));
  render(surface("Text {\"now \" + msg[\"text\"]}\n", rows("third")));
  EXPECT_TRUE(shows("now third"));
  EXPECT_FALSE(facts().failed());
  // The log is not cleared in this test, so the count covers all four renders, of which one
  // failed.
  EXPECT_TRUE(lines.size() == 1u) << "one line for the one failure";
}

TEST_F(ChatMessageSurfaceTest, ADocumentThatImportsShowsOnceItsImportsAreRead) {
  // The key is the resolved path without an extension, as the surface asks for it.
  importable["chrome/card"] = "@Card $title\n  Text {title}\n";
  render(surface("import card\n$Card title: {msg[\"text\"]}\n", rows("imported")));
  EXPECT_TRUE(shows("imported"));
  // Waiting for an import must not count as a failure, so nothing may have been logged on the way.
  EXPECT_TRUE(lines.empty());
}

// The chat's own callback hears every action first; what it declines goes up to the nearest
// action scope, and without one it is not handled.
TEST_F(ChatMessageSurfaceTest, AnActionReachesTheCallbackFirstThenTheScopeAbove) {
  const std::string markup =
      "GestureDetector key: \"go\" behavior: \"opaque\" onTap: {msg[\"action\"]}\n"
      "  SizedBox width: 40 height: 40\n";
  render(surface(markup, rows("", "chat:tools:t1")), true);
  tap("go");
  EXPECT_EQ(asked, std::vector<std::string>{"chat:tools:t1"});
  EXPECT_TRUE(above.empty());

  render(surface(markup, rows("", "open:elsewhere")), true);
  tap("go");
  // The log of asked actions has grown to two, while the scope above has heard just the second.
  EXPECT_EQ(asked.back(), "open:elsewhere");
  EXPECT_EQ(above, std::vector<std::string>{"open:elsewhere"});
}

// Which view a message gets: nothing for an agent message with nothing yet, the native tile
// while its turn runs or without a document, else the document.
TEST_F(ChatMessageSurfaceTest, TheTileChoosesBetweenNothingTheNativeTileAndTheDocument) {
  // The document prints the message's id, so "doc s" on screen can come from the document but not
  // from the native tile.
  const std::string markup = "Text key: \"doc\" {\"doc \" + msg[\"id\"]}\n";
  AgentChatMessage::Options thinking;
  // The text and the thinking text are both spaces, so the message counts as having nothing yet. A
  // running phase still brings up its native tile, as the second case shows.
  thinking.thinkingText = "  ";
  auto blank = std::make_shared<AgentChatMessage>("b", AgentMessageRole::agent, "  ", thinking);
  auto said = std::make_shared<AgentChatMessage>("s", AgentMessageRole::agent, "Done");
  const struct {
    agents::AgentChatMessagePtr message;
    std::string markup;
    std::optional<std::string> phase;
    const char* shown;
  } cases[] = {
      {blank, markup, std::nullopt, "nothing"}, {blank, markup, "thinking", "native"},
      {said, "", std::nullopt, "native"},       {said, markup, "writing", "native"},
      {said, markup, std::nullopt, "document"},
  };
  for (const auto& each : cases) {
    auto tile = std::make_shared<ChatMessageTile>(each.message, MessageCallbacks{}, AgentBrand{}, each.markup,
                                                  ExpandedSet{});
    // The phase is set after construction and must be in place before the tile is handed to the
    // host.
    tile->phase = each.phase;
    host.render(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<quillon::Directionality>(
            quillon::TextDirection::ltr,
            quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), tile))));
    settle();
    SCOPED_TRACE(std::string(each.shown) + " for " + each.message->id);
    // Both checks run for each case, so a case expecting nothing fails if either view appears.
    EXPECT_EQ(shows("TOVIK AI"), std::string(each.shown) == "native") << "the native tile's author";
    EXPECT_EQ(shows("doc " + each.message->id), std::string(each.shown) == "document");
    if (std::string(each.shown) == "nothing") {
      EXPECT_FALSE(shows("Done"));
    }
  }
  EXPECT_TRUE(lines.empty());
}

TEST(ChatAuthorRowTest, TheAuthorRowNamesTheAuthorByRoleAndBrand) {
  AgentChatMessage::Options brain;
  brain.agentRole = "brain";
  brain.agentModel = "claude-sonnet-4-5";
  const AgentChatMessage agent("a", AgentMessageRole::agent, "", brain);
  const AgentChatMessage user("u", AgentMessageRole::user, "");
  const AgentChatMessage note("n", AgentMessageRole::system, "");
  // The plain look sets just the user's label, so the accents stay empty and the label and
  // initials come from the role. The brand look is filled in by position: accent, soft accent,
  // initials, label and user label. Its soft accent has an alpha of 255 times 0.16, which is 40.8
  // and rounds to 41, or 29 in hexadecimal.
  ChatAuthorLook plain{.userLabel = "Вы"};
  ChatAuthorLook brand{chatColorText(0xFF4D6BFE), chatColorText(0xFF4D6BFE, 0.16), "DS", "DeepSeek", "You"};
  // The messages and looks are held by reference, so the variables above must outlive this table.
  const struct {
    const AgentChatMessage& message;
    const ChatAuthorLook& look;
    base::Json expected;
  } cases[] = {
      {agent,
       plain,
       {{"role", "agent"},
        {"label", "TOVIK AI · Brain"},
        {"initials", "Br"},
        {"accent", ""},
        {"accentSoft", ""},
        {"model", "Sonnet 4.5"}}},
      {agent,
       brand,
       {{"role", "agent"},
        {"label", "DeepSeek"},
        {"initials", "DS"},
        {"accent", "#FF4D6BFE"},
        {"accentSoft", "#294D6BFE"},
        {"model", "Sonnet 4.5"}}},
      {user,
       plain,
       {{"role", "user"},
        {"label", "Вы"},
        {"initials", "В"},
        {"accent", ""},
        {"accentSoft", ""},
        {"model", ""}}},
      {note,
       brand,
       {{"role", "system"},
        {"label", "TOVIK AI"},
        {"initials", "T"},
        {"accent", "#FF4D6BFE"},
        {"accentSoft", "#294D6BFE"},
        {"model", ""}}},
  };
  // A brand renames the agent but not the system note, which keeps "TOVIK AI" while taking the
  // brand's accents. The user's initial is the first character of the label and not its first
  // byte, since a Cyrillic letter takes two bytes in UTF-8.
  for (const auto& each : cases) EXPECT_EQ(chatAuthorRow(each.message, each.look), each.expected);
  // The opacity multiplies the alpha the colour already has. Replacing it would have given about
  // 128, or 80 in hexadecimal, instead of 40.
  EXPECT_EQ(chatColorText(0x80FFFFFF, 0.5), "#40FFFFFF") << "half of 128 is 64";
}

}  // namespace
}  // namespace tovik::agent_chat
