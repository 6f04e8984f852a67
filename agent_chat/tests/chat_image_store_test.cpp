/*
 * Exercises the chat picture store against real files in a temporary folder and messages built in
 * memory. The fixture's helpers fill a message list, which the store reads through a callback that
 * also counts its calls. Requests for bytes are asynchronous, so the tests go through a helper
 * that drives the event loop before it reads the result. The last test needs no fixture, as it
 * checks a plain function that turns an action string into a picture key.
 */
#include "editor/host/chat_image_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/agent_message_block.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/text/base64.h"

namespace tovik::agent_chat {
namespace chat_image_store_test {

using agents::AgentChatMessage;
using agents::AgentMessageRole;
using editor::ChatImageStore;

class ChatImageStoreTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  base::TempDir folder{"chat-images"};
  std::vector<agents::AgentChatMessagePtr> messages;
  int searches = 0;
  // The callback uses this fixture's list and counter, so both are declared before the store and
  // outlive it, since members are destroyed in reverse order. It returns the list by value, so
  // changes a test makes to the messages show up at the next search.
  ChatImageStore store{[this] {
    ++searches;
    return messages;
  }};

  std::optional<std::vector<std::uint8_t>> bytes(const std::string& key) {
    base::Future<std::optional<ChatImageStore::Bytes>> found = store.bytesFor(key);
    // Pending work has to run before the result is read. It also means a request has settled
    // before the test's next step changes a file or the messages.
    loop.runUntilIdle();
    return found.get();
  }
  static std::string text(const std::optional<std::vector<std::uint8_t>>& bytes) {
    // The marker keeps a missing picture apart from one with empty content, which would give an
    // empty string.
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
  }
  void attach(const std::string& id, std::vector<std::string> paths) {
    AgentChatMessage::Options options;
    std::vector<agents::AttachmentRef> refs;
    for (const std::string& path : paths) refs.push_back({path, std::nullopt});
    options.attachments = agents::shareList(std::move(refs));
    messages.push_back(std::make_shared<AgentChatMessage>(id, AgentMessageRole::user, "", options));
  }
  void toolPicture(const std::string& id, std::vector<agents::AgentMessageBlockPtr> blocks) {
    AgentChatMessage::Options options;
    options.blocks = agents::shareList(std::move(blocks));
    messages.push_back(std::make_shared<AgentChatMessage>(id, AgentMessageRole::agent, "", options));
  }
  std::string file(const std::string& name, const std::string& content) {
    const std::string path = folder.path() + "/" + name;
    base::writeFileAtomically(path, content);
    return path;
  }
};

// In the first case, what follows "chat-image/att-" is "m-1-2-2". Splitting at the last dash gives
// id "m-1-2" and index 2, the third file, as indexes start at zero. For "att--1" the same split
// leaves an empty id.
TEST_F(ChatImageStoreTest, AnAttachmentKeyNamesItsMessageByTheTextBeforeItsLastDash) {
  attach("m-1-2", {file("a.png", "first"), file("b.png", "second"), file("c.png", "third")});
  const struct {
    const char* key;
    const char* expected;
  } cases[] = {
      {"chat-image/att-m-1-2-2", "third"},  // the id holds dashes; the index is after the last
      {"chat-image/att-m-1-2-0", "first"},
      {"chat-image/att-m-1-2-3", "<none>"},  // past the last attachment
      {"chat-image/att-m-1-2-x", "<none>"},  // not a number
      {"chat-image/att--1", "<none>"},       // no message id
      {"chat-image/att-other-0", "<none>"},  // no such message
      {"att-m-1-2-0", "<none>"},             // not a chat picture key
  };
  for (const auto& each : cases) EXPECT_EQ(text(bytes(each.key)), each.expected) << each.key;
  // The name is the last part of the attached path, without its folder.
  EXPECT_EQ(store.nameFor("chat-image/att-m-1-2-1"), "b.png");
  EXPECT_EQ(store.nameFor("chat-image/res-1"), std::nullopt) << "only attachments have a name";
  EXPECT_EQ(store.nameFor("chat-image/att-m-1-2-9"), std::nullopt);
}

// The message is attached before its file exists and stays unchanged, so only the file's arrival
// can explain the different second answer.
TEST_F(ChatImageStoreTest, AFileThatAppearsAfterAFailedRequestIsFoundNextTime) {
  const std::string later = folder.path() + "/later.png";
  attach("m1", {later});
  EXPECT_EQ(bytes("chat-image/att-m1-0"), std::nullopt);
  base::writeFileAtomically(later, "now here");
  EXPECT_EQ(text(bytes("chat-image/att-m1-0")), "now here") << "a failure is not kept";
}

TEST_F(ChatImageStoreTest, AToolsPictureIsDecodedOnceAndStaysAfterItsMessageIsGone) {
  auto result = std::make_shared<agents::AgentToolResultBlock>("res-1", "", false, std::nullopt,
                                                               base::encodeBase64("png bytes"));
  // The result for "res-1" is not put in the message's block list itself. It can be reached only
  // through this call block, unlike "res-2", which stands in the list directly.
  auto call = std::make_shared<agents::AgentToolUseBlock>("call-1", "1", "take_screenshot",
                                                          std::make_shared<const base::Json>(base::Json::object()),
                                                          agents::AgentToolStatus::success, result);
  auto alone = std::make_shared<agents::AgentToolResultBlock>("res-2", "", false, std::nullopt,
                                                              base::encodeBase64("alone"));
  auto broken = std::make_shared<agents::AgentToolResultBlock>("res-3", "", false, std::nullopt, "%%%");
  auto plain = std::make_shared<agents::AgentToolResultBlock>("res-4", "text only", false);
  toolPicture("a1", {call, alone, broken, plain});
  EXPECT_EQ(text(bytes("chat-image/res-1")), "png bytes") << "through the call that holds the result";
  EXPECT_EQ(text(bytes("chat-image/res-2")), "alone");
  EXPECT_EQ(bytes("chat-image/res-3"), std::nullopt) << "bad Base64";
  EXPECT_EQ(bytes("chat-image/res-4"), std::nullopt) << "a result without a picture";
  EXPECT_EQ(bytes("chat-image/nothing"), std::nullopt);
  // The count is taken after the earlier lookups, so the final check measures the repeated request
  // alone. With the list emptied, a new search could not find the picture.
  const int before = searches;
  messages.clear();
  EXPECT_EQ(text(bytes("chat-image/res-1")), "png bytes") << "after the turn and the panel are gone";
  EXPECT_EQ(searches, before) << "the second request is served from what was found";
}

// Only "chat:image:" is removed, and the rest is returned as it stands, with or without
// "chat-image/". An empty rest or another prefix gives no key.
TEST(ChatImageActionTest, TheKeyIsWhatFollowsTheActionsPrefix) {
  EXPECT_EQ(editor::chatImagePathFromAction("chat:image:chat-image/res-1"), "chat-image/res-1");
  EXPECT_EQ(editor::chatImagePathFromAction("chat:image:res-1"), "res-1");
  EXPECT_EQ(editor::chatImagePathFromAction("chat:image:"), std::nullopt);
  EXPECT_EQ(editor::chatImagePathFromAction("chat:tools:x"), std::nullopt);
}

}  // namespace chat_image_store_test
}  // namespace tovik::agent_chat
