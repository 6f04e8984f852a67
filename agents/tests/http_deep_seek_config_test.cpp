/*
 * Checks how the DeepSeek settings come together from proxy defaults, a JSON file in the home
 * folder and environment values, and in which cases a read gives no settings at all. Each test
 * gets its own temporary home, and every call to the fixture's `store` builds a new store over it,
 * so a value written by one store reaches the next through the file. Notes from all these stores
 * land in one list, which the tests search for leaked tokens. The last two tests stand apart: one
 * takes the origins of the real build, the other reads a project's identity and encodes text for a
 * URI.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "agents/http/deep_seek_build_origins.h"
#include "agents/http/deep_seek_config_store.h"
#include "agents/http/project_identity.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace http_deep_seek_config_test {

// Fixed origins keep the expected URLs independent of the build settings; the build's own origins
// have a separate test below.
const DeepSeekOrigins kOrigins{"https://ai.tovik.example", "https://api.deepseek.example"};

class DeepSeekConfigStoreTest : public ::testing::Test {
 protected:
  DeepSeekConfigStore store(DeepSeekConfigStore::Environment environment = {}) {
    // The note callback captures the fixture, so a store made here must not outlive the test.
    return DeepSeekConfigStore(home.path(), std::move(environment), kOrigins,
                               [this](const std::string& note) { notes.push_back(note); });
  }
  void writeConfig(const std::string& text) {
    base::makeDirectories(home.file(".tovik"));
    base::writeFileAtomically(home.file(".tovik/deepseek.json"), text);
  }

  base::TempDir home{"tovik-deepseek-home"};
  // Gathers over every store a test makes and is not cleared in between, so a check on its size
  // covers the whole test up to that point.
  std::vector<std::string> notes;
};

TEST_F(DeepSeekConfigStoreTest, NoFileAndNoEnvironmentGiveTheProxyDefaults) {
  const std::optional<DeepSeekConfig> config = store().read();
  ASSERT_TRUE(config);
  // A default-constructed config already matches the proxy defaults except for the two fields set
  // here.
  DeepSeekConfig expected;
  expected.base_url = kOrigins.proxy;
  expected.abort_path = "/v1/cancel";
  EXPECT_EQ(*config, expected);
  EXPECT_EQ(config->context_window, 1048565);
  EXPECT_EQ(config->completionsUri(), "https://ai.tovik.example/v1/chat/completions");
  EXPECT_EQ(config->app_token, "");
}

TEST_F(DeepSeekConfigStoreTest, ModesTokensPathsAndModelsFollowTheFileAndTheEnvironment) {
  // Holds an empty token, a fractional `max_tokens` and a string where a boolean belongs, so one
  // file shows how each odd value is taken.
  writeConfig(R"({"app_token": "", "chat_model": "deepseek-v4-pro", "chat_path": "/x", "max_tokens": 4096.7,
                  "auto_escalate_reasoning": "no", "temperature": 0.3, "reasoning_default": true})");
  // Direct mode needs a token, and the empty one in the file counts as none.
  EXPECT_EQ(store({{"DEEPSEEK_MODE", "direct"}}).read(), std::nullopt);
  const DeepSeekConfig proxy = *store().read();
  // In proxy mode the model and path from the file are passed over, while the limit, temperature
  // and reasoning default still apply.
  EXPECT_EQ(proxy.chat_model, "deepseek-v4-flash");
  EXPECT_EQ(proxy.chat_path, "/v1/chat/completions");
  // The fraction is cut off: 4096.7 becomes 4096.
  EXPECT_EQ(proxy.max_tokens, 4096);
  // The file says "no", which is not a boolean, so the default of true stays.
  EXPECT_TRUE(proxy.auto_escalate_reasoning);
  EXPECT_TRUE(proxy.reasoning_default);
  EXPECT_EQ(proxy.temperature, 0.3);

  // The file is unchanged, but now the environment supplies mode and token, and the file's `/x`
  // and `deepseek-v4-pro` take effect.
  const DeepSeekConfig direct = *store({{"DEEPSEEK_MODE", "direct"}, {"DEEPSEEK_APP_TOKEN", "sk-1"}}).read();
  EXPECT_EQ(direct.base_url, kOrigins.api);
  EXPECT_EQ(direct.app_token, "sk-1");
  EXPECT_EQ(direct.chat_path, "/x");
  EXPECT_EQ(direct.abort_path, std::nullopt);
  EXPECT_EQ(direct.chat_model, "deepseek-v4-pro");
  EXPECT_EQ(direct.reasoning_transport, ReasoningTransport::model);

  // Replaces the whole file, so the earlier `chat_path` is gone and the direct default, without
  // `/v1`, shows below.
  writeConfig(R"({"mode": "direct", "app_token": "sk-2", "auto_escalate_reasoning": false,
                  "reasoning_transport": "thinkingParam"})");
  // Mode and token come from the file and only the address from the environment. Plain http passes
  // here because the host is the loopback address.
  const DeepSeekConfig fromFile = *store({{"DEEPSEEK_BASE_URL", "http://127.0.0.1:9"}}).read();
  EXPECT_EQ(fromFile.base_url, "http://127.0.0.1:9");
  EXPECT_EQ(fromFile.chat_path, "/chat/completions");
  EXPECT_FALSE(fromFile.auto_escalate_reasoning);
  EXPECT_EQ(fromFile.reasoning_transport, ReasoningTransport::thinkingParam);
}

TEST_F(DeepSeekConfigStoreTest, ATokenGoesOnlyToHttpsOrThisMachineAndIsNeverInANote) {
  writeConfig(R"({"mode": "direct", "app_token": "sk-secret"})");
  // Refused in turn: plain http to another host, a host name that merely begins like the loopback
  // address, a scheme other than http or https, and a loopback address with a user part before it.
  for (const char* origin : {"http://api.example.com", "http://127.0.0.1.evil.example", "ftp://127.0.0.1",
                             "http://user@127.0.0.1"}) {
    EXPECT_EQ(store({{"DEEPSEEK_BASE_URL", origin}}).read(), std::nullopt) << origin;
  }
  // Accepted: https to another host, and plain http to `localhost`, to the IPv6 loopback and to
  // another 127 address, with the scheme in capitals.
  for (const char* origin :
       {"https://api.example.com", "http://localhost:8080", "http://[::1]:1", "HTTP://127.0.0.2"}) {
    EXPECT_TRUE(store({{"DEEPSEEK_BASE_URL", origin}}).read()) << origin;
  }
  // The environment's mode overrides the file's "direct", and the token rule holds for the proxy
  // address too.
  EXPECT_EQ(store({{"DEEPSEEK_MODE", "proxy"}, {"DEEPSEEK_PROXY_URL", "http://proxy.example"}}).read(),
            std::nullopt);
  // With no notes the loop below would pass without checking anything.
  ASSERT_FALSE(notes.empty());
  for (const std::string& note : notes) EXPECT_THAT(note, ::testing::Not(::testing::HasSubstr("sk-secret")));
}

TEST_F(DeepSeekConfigStoreTest, WritingAKeyKeepsTheOthersAndNeverReplacesAFileItCannotRead) {
  // The home is still empty, so this write has to create both the folder and the file.
  store().writeField("chat_model", "deepseek-v4-pro");
  struct stat info {};
  ASSERT_EQ(::stat(home.file(".tovik/deepseek.json").c_str(), &info), 0);
  // The mask drops the file type bits that `st_mode` also carries.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(base::parseJson(base::readFile(home.file(".tovik/deepseek.json"))),
            base::Json({{"chat_model", "deepseek-v4-pro"}}));

  writeConfig("{\"app_token\": \"sk-1\", \"max_steps\": 9}");
  store().writeField("chat_model", "m2");
  // Existing keys keep their order and values, and the new one goes to the end.
  EXPECT_EQ(base::readFile(home.file(".tovik/deepseek.json")),
            "{\n  \"app_token\": \"sk-1\",\n  \"max_steps\": 9,\n  \"chat_model\": \"m2\"\n}\n");

  // The object is never closed, so it cannot be parsed; rewriting it would lose the token it still
  // holds.
  const std::string broken = "{\"app_token\": \"sk-1\", \"max_steps\": 9,";
  writeConfig(broken);
  store().writeField("chat_model", "m3");
  EXPECT_EQ(base::readFile(home.file(".tovik/deepseek.json")), broken);
  // Exactly one note also shows that the two successful writes above reported nothing.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_THAT(notes[0], ::testing::HasSubstr("Left "));
  EXPECT_THAT(notes[0], ::testing::Not(::testing::HasSubstr("sk-1")));
}

TEST_F(DeepSeekConfigStoreTest, ATokenWrittenIntoAFileOthersCouldReadMakesItPrivate) {
  // The mode is then set by hand, so the test starts from a file others can read, whatever mode
  // the helper gave it.
  writeConfig("{\"max_steps\": 9}");
  ::chmod(home.file(".tovik/deepseek.json").c_str(), 0644);
  store().writeField("app_token", "sk-own");
  struct stat info {};
  ASSERT_EQ(::stat(home.file(".tovik/deepseek.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(store({{"DEEPSEEK_MODE", "direct"}}).read()->app_token, "sk-own");
}

TEST(DeepSeekBuildOrigins, ComeFromTheBuildSettingsAndMayCarryATokenWithTheEnvironmentStillFirst) {
  const DeepSeekOrigins origins = deepSeekOriginsOfThisBuild();
  EXPECT_TRUE(mayCarryToken(origins.proxy)) << origins.proxy;
  EXPECT_TRUE(mayCarryToken(origins.api)) << origins.api;
  base::TempDir home{"tovik-deepseek-build"};
  const DeepSeekConfigStore store(home.path(), {{"DEEPSEEK_MODE", "direct"}, {"DEEPSEEK_APP_TOKEN", "t"}},
                                  origins);
  // The home has no settings file, so the address can only come from the origins passed in.
  EXPECT_EQ(store.read()->base_url, origins.api);
}

TEST(ProjectIdentity, ReadsTheRemoteSectionTrimmedAndFallsBackToTheFolderName) {
  base::TempDir folder{"tovik-identity"};
  // A name with a space and Cyrillic letters shows that the fallback keeps the folder name as it
  // is.
  const std::string project = folder.file("Мой проект");
  base::makeDirectories(project);
  // Without a `project.json` the identity is wholly empty, with no folder name either, and gives
  // no headers.
  EXPECT_EQ(ProjectIdentity::read(project), ProjectIdentity{});
  EXPECT_TRUE(ProjectIdentity{}.headers().empty());
  base::writeFileAtomically(project + "/project.json",
                            R"({"remote": {"projectId": "  p-1 ", "name": "   ", "slug": "my-app"}})");
  // The id is trimmed to `p-1`, and the blank name gives way to the folder name. The trailing
  // slash must not turn that folder name into an empty one.
  EXPECT_EQ(ProjectIdentity::read(project + "/"),
            (ProjectIdentity{"p-1", "Мой проект", "my-app", "Мой проект"}));
  // A file that exists but does not parse still gives the folder name, unlike a missing file.
  base::writeFileAtomically(project + "/project.json", "not json");
  EXPECT_EQ(ProjectIdentity::read(project),
            (ProjectIdentity{std::nullopt, "Мой проект", std::nullopt, "Мой проект"}));
  // Encoding works on UTF-8 bytes, so `é` becomes the two escapes `%C3%A9`, and a space becomes
  // `%20`, not a plus sign.
  EXPECT_EQ(encodeUriComponent("A-z_0.!~*'() &/é"), "A-z_0.!~*'()%20%26%2F%C3%A9");
}

}  // namespace http_deep_seek_config_test
}  // namespace tovik::agents
