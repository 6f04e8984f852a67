// The recipe library agents consult: the installed copy, and a newer one taken from a stand-in
// store's stable channel only when it is newer and verifies.

#include "editor/services/knowledge/knowledge_library_update.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "agents/knowledge/doc_corpus.h"
#include "base/crypto/sha256.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/store/http_artifact_fetcher.h"

namespace tovik::editor {
namespace knowledge_library_update_test {

using base::Json;
using base::testing_http::ScriptedHttpServer;

// The pack holds one document whose text is its own name as a heading, so packOf("five.md") is
// {"five.md":"# five.md"}. The document list of the loaded library therefore tells which pack was
// taken.
std::string packOf(const std::string& document) {
  return base::writeCompactJson(Json{{document, "# " + document}});
}

// The digest covers the raw bytes of the text, so it matches a download only when given the very
// string that is served as the body.
std::string digestOf(const std::string& text) {
  return base::crypto::hexOf(
      base::crypto::sha256Of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

struct Offer {
  std::string version;
  std::string body;
  // The digest the manifest states; the body's own when empty.
  std::string stated;
};

// What a run left behind, copied out as plain values because the server and the updater are gone
// once run() returns.
struct Outcome {
  std::vector<std::string> documents;
  std::optional<int> version;
  std::vector<std::string> log;
  std::vector<std::string> downloads;
};

class KnowledgeLibraryUpdateTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  base::TempDir home{"tovik-knowledge-update"};

  // Publishes the offers, warms a fresh updater once and reports the result. A pack or version of
  // nullopt plays an asset that is not installed. The cache root belongs to the fixture, so two
  // runs in one test share it.
  Outcome run(std::optional<std::string> pack, std::optional<std::string> version,
              const std::vector<Offer>& offers) {
    Json artifacts = Json::array();
    Json routes = Json::object();
    for (const Offer& offer : offers) {
      artifacts.push_back(
          {{"category", "knowledge"},
           {"id", "editor"},
           {"version", offer.version},
           {"sha256", offer.stated.empty() ? digestOf(offer.body) : offer.stated},
           {"sources", {{{"url", "{{origin}}/files/" + offer.version + "/knowledge.json"}}}}});
      // The version is part of the path, so the requested URLs show which offer was downloaded.
      // Two offers with the same version would share one route, and the later body would win.
      routes["/files/" + offer.version + "/knowledge.json"] = Json{{{"body", offer.body}}};
    }
    // Another artifact of the category is no library version.
    artifacts.push_back(
        {{"category", "knowledge"}, {"id", "other"}, {"version", "99"}, {"sources", Json::array()}});
    // The server takes its routes when it is constructed, before its address is known, which is
    // why the source URLs in this text carry the {{origin}} placeholder instead of a real origin.
    const std::string manifest = base::writeCompactJson(Json{{"schema", 2}, {"artifacts", artifacts}});
    routes["/stable/index.json"] = Json{{{"body", manifest}}};
    ScriptedHttpServer server(Json{{"routes", routes}}, base::testing_http::Transport::https);
    // The trailing slash is cut off because the paths put after the origin begin with one.
    const std::string origin = server.url("/").substr(0, server.url("/").size() - 1);

    Outcome outcome;
    KnowledgeLibraryUpdate::Wiring wiring;
    // Only two assets are told apart here: the pack key gives the pack, and any other key gives
    // the version text.
    wiring.readAsset = [pack, version](const std::string& key) {
      return base::makeReadyFuture(key == std::string_view(KnowledgeLibraryUpdate::kPackAsset) ? pack : version);
    };
    wiring.storeManifestsBaseUrl = [origin] { return origin; };
    wiring.cacheRoot = home.file("store");
    // The server speaks https with its own certificate authority, so the client has to be given
    // that CA file or the connection would be rejected.
    wiring.fetcher = std::make_shared<platform::HttpArtifactFetcher>(
        std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = server.caFile()}));
    // The callback writes into the local outcome, which is declared before the updater and so
    // outlives it.
    wiring.log = [&outcome](const std::string& line) { outcome.log.push_back(line); };
    KnowledgeLibraryUpdate update(std::move(wiring));
    base::waitFor(update.warm());
    // With neither an installed nor a store pack the library is null, and the document list stays
    // empty.
    if (update.library()) outcome.documents = update.library()->documents();
    outcome.version = update.version();
    for (const auto& request : server.received())
      if (request.url.starts_with("/files/")) outcome.downloads.push_back(request.url);
    return outcome;
  }
};

TEST(KnowledgeVersions, OnlyWholeNumbersCount) {
  for (const auto& [text, version] :
       std::vector<std::pair<std::string, std::optional<int>>>{{"8", 8},
                                                               {"12", 12},
                                                               {"x9", std::nullopt},
                                                               {"8.1", std::nullopt},
                                                               {"", std::nullopt},
                                                               {" 8", std::nullopt}})
    EXPECT_EQ(knowledgeVersionOf(text), version) << text;
}

// The installed version text ends in a newline and still counts as 7. Five is older, seven is
// equal and x9 is no number, so nothing is fetched and nothing is logged.
TEST_F(KnowledgeLibraryUpdateTest, TheInstalledSevenIsKeptAgainstFiveSevenAndX9) {
  const Outcome outcome =
      run(packOf("installed.md"), "7\n",
          {{"5", packOf("five.md"), ""}, {"7", packOf("seven.md"), ""}, {"x9", packOf("x9.md"), ""}});
  EXPECT_EQ(outcome.documents, std::vector<std::string>{"installed.md"});
  EXPECT_EQ(outcome.version, 7);
  EXPECT_TRUE(outcome.downloads.empty());
  EXPECT_TRUE(outcome.log.empty());
}

TEST_F(KnowledgeLibraryUpdateTest, ANewerEightIsTakenAndATamperedOneRefused) {
  const Outcome taken =
      run(packOf("installed.md"), "7", {{"5", packOf("five.md"), ""}, {"8", packOf("eight.md"), ""}});
  EXPECT_EQ(taken.documents, std::vector<std::string>{"eight.md"});
  EXPECT_EQ(taken.version, 8);
  EXPECT_EQ(taken.downloads, std::vector<std::string>{"/files/8/knowledge.json"});
  EXPECT_EQ(taken.log, std::vector<std::string>{"[knowledge] библиотека обновлена из стора до 8"});

  // The manifest states the digest of a different text, so the body of version 8 fails
  // verification and the installed 7 stays in use.
  const Outcome tampered =
      run(packOf("installed.md"), "7", {{"8", packOf("eight.md"), digestOf("another text")}});
  EXPECT_EQ(tampered.documents, std::vector<std::string>{"installed.md"});
  EXPECT_EQ(tampered.version, 7);
  ASSERT_EQ(tampered.log.size(), 1u);
  // Only the start and the end of the line are checked, which leaves the wording of the error
  // between the brackets free to change.
  EXPECT_TRUE(tampered.log[0].starts_with("[knowledge] обновление библиотеки не удалось ("))
      << tampered.log[0];
  EXPECT_TRUE(tampered.log[0].ends_with(") — остаёмся на вшитом")) << tampered.log[0];
}

// Three is listed before two, so simply taking the last entry of the manifest would fail here.
TEST_F(KnowledgeLibraryUpdateTest, WithoutAnInstalledVersionTheHighestStoreCopyIsTaken) {
  const Outcome outcome =
      run(std::nullopt, std::nullopt, {{"3", packOf("three.md"), ""}, {"2", packOf("two.md"), ""}});
  EXPECT_EQ(outcome.documents, std::vector<std::string>{"three.md"});
  EXPECT_EQ(outcome.version, 3);
  // The order matters: the unreadable installed pack is reported first, then the update that
  // replaces it.
  ASSERT_EQ(outcome.log.size(), 2u);
  EXPECT_EQ(
      outcome.log[0],
      "[knowledge] вшитый пакет не прочитан (assets/knowledge/knowledge.json is not installed) — библиотека "
      "недоступна");
  EXPECT_EQ(outcome.log[1], "[knowledge] библиотека обновлена из стора до 3");
}

TEST_F(KnowledgeLibraryUpdateTest, PacksThatAreNoLibraryKeepWhatIsHeld) {
  // "[]" is valid JSON but not an object of documents, and "bad" is no version, so store version 4
  // is worth trying. Its digest matches its body, so it is the parsing that turns it down, and the
  // version stays unset.
  const Outcome outcome = run("[]", "bad", {{"4", "not json", ""}});
  EXPECT_TRUE(outcome.documents.empty());
  EXPECT_EQ(outcome.version, std::nullopt);
  EXPECT_EQ(outcome.log,
            (std::vector<std::string>{"[knowledge] вшитый пакет не разобрался — библиотека недоступна",
                                      "[knowledge] пакет 4 из стора не разобрался — остаёмся на вшитом"}));
}

}  // namespace knowledge_library_update_test
}  // namespace tovik::editor
