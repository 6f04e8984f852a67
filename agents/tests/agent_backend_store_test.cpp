#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/router/agent_backend_router.h"
#include "agents/router/agent_backend_store.h"
#include "agents/tests/scripted_backend.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"

namespace tovik::agents {
namespace agent_backend_store_test {

using testing::ScriptedBackend;

class AgentBackendStoreTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"agent-backend-store"};
  std::vector<std::string> journal;
  std::string file = home.file(".tovik/agent_backend");
  AgentBackendRouter router{{{"claude", std::make_shared<ScriptedBackend>("claude", journal)},
                             {"deepseek", std::make_shared<ScriptedBackend>("deepseek", journal)}},
                            "claude"};

  void store(const std::string& content) {
    base::makeDirectories(home.file(".tovik"));
    base::writeFileAtomically(file, content);
  }
};

TEST_F(AgentBackendStoreTest, ASavedBackEndTheRouterHoldsBecomesActive) {
  store("  deepseek\n");
  EXPECT_EQ(readSavedAgentBackend(file), "deepseek");
  EXPECT_TRUE(restoreSavedBackend(router, file));
  EXPECT_EQ(router.activeBackendId(), "deepseek");
  // Already active: nothing to do.
  EXPECT_FALSE(restoreSavedBackend(router, file));
}

TEST_F(AgentBackendStoreTest, TheChoiceIsWrittenAsTheBareIdentifierAndReadBack) {
  writeSavedAgentBackend(file, " deepseek ");
  EXPECT_EQ(base::readFile(file), "deepseek");
  EXPECT_EQ(readSavedAgentBackend(file), "deepseek");
}

TEST_F(AgentBackendStoreTest, NothingChangesWithoutAUsableChoice) {
  EXPECT_FALSE(readSavedAgentBackend(file));
  EXPECT_FALSE(restoreSavedBackend(router, file));
  for (const std::string content : {"", " \n\t", "local", "claude"}) {
    store(content);
    EXPECT_FALSE(restoreSavedBackend(router, file)) << content;
    EXPECT_EQ(router.activeBackendId(), "claude") << content;
  }
  // A plain back end is not a router.
  store("deepseek");
  ScriptedBackend plain("claude", journal);
  EXPECT_FALSE(restoreSavedBackend(plain, file));
}

// The model review sends the open document, so anything but a stored "on" keeps it off.
TEST_F(AgentBackendStoreTest, TheModelReviewIsOffUnlessTurnedOn) {
  const std::string review = home.file(".tovik/model_review");
  EXPECT_FALSE(readModelReviewOn(review));
  base::makeDirectories(home.file(".tovik"));
  for (const char* content : {"", "yes", "true", "ON", "onward"}) {
    base::writeFileAtomically(review, content);
    EXPECT_FALSE(readModelReviewOn(review)) << content;
  }
  writeModelReviewOn(review, true);
  EXPECT_TRUE(readModelReviewOn(review));
  writeModelReviewOn(review, false);
  EXPECT_FALSE(readModelReviewOn(review));
}

}  // namespace agent_backend_store_test
}  // namespace tovik::agents
