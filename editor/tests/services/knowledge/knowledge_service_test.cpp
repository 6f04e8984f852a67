// Agents' documentation questions in the studio: the library sources, the corpus of the open
// project, the answerer of each back end, and a question answered by a model at a stand-in
// chat-completions server through the knowledge tool.

#include "editor/services/knowledge/knowledge_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>

#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/tests/fake_live_studio.h"
#include "agents/knowledge/doc_corpus.h"
#include "agents/knowledge/knowledge_traversal.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "base/text/ascii.h"
#include "editor/services/knowledge/chat_knowledge_driver.h"
#include "editor/services/knowledge/knowledge_drivers.h"
#include "editor/services/knowledge/knowledge_library.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace knowledge_service_test {

using Driver = KnowledgeDrivers::Driver;

// Answers every question with an outcome naming what it was asked, and counts the questions.
class RecordingDriver final : public agents::KnowledgeDriver {
 public:
  // The question comes back as the text of the only claim, which lets a test see that it arrived
  // unchanged. The corpus is read without a null check, so this driver must only be asked when
  // there is documentation.
  base::Future<agents::KnowledgeOutcome> ask(std::string question,
                                             std::shared_ptr<const agents::DocCorpus> corpus,
                                             agents::KnowledgeMode mode) override {
    ++asked;
    lastDocuments = corpus->documents();
    lastMode = mode;
    agents::KnowledgeOutcome outcome;
    outcome.answer = agents::KnowledgeAnswer{{{question, {"d.md", "S"}, "q"}}, ""};
    return base::makeReadyFuture(std::move(outcome));
  }
  int asked = 0;
  std::vector<std::string> lastDocuments;
  agents::KnowledgeMode lastMode = agents::KnowledgeMode::search;
};

// Checks the shape shared by outcomes that have no answerer, then returns the reason. The checks
// are EXPECTs because an ASSERT cannot be used in a function that returns a value. A missing
// notFound gives an empty text, which then fails the caller's comparison.
std::string reasonOf(const agents::KnowledgeOutcome& outcome) {
  EXPECT_FALSE(outcome.answer);
  EXPECT_TRUE(outcome.inconclusive);
  EXPECT_TRUE(outcome.sources.empty());
  return outcome.notFound ? outcome.notFound->reason : "";
}

TEST(KnowledgeLibrary, TheEnvironmentFolderOrThePackedLibrary) {
  EXPECT_EQ(knowledgeLibrarySource({}), KnowledgeLibrarySource(KnowledgeLibraryBundled{}));
  // A variable that is set but empty counts as not set, so it does not select a folder with an
  // empty path.
  EXPECT_EQ(knowledgeLibrarySource({{"TOVIK_EDITOR_KNOWLEDGE_DIR", ""}}),
            KnowledgeLibrarySource(KnowledgeLibraryBundled{}));
  EXPECT_EQ(knowledgeLibrarySource({{"TOVIK_EDITOR_KNOWLEDGE_DIR", "/recipes"}}),
            KnowledgeLibrarySource(KnowledgeLibraryDirectory{"/recipes"}));

  // Blank text, JSON that is not an object and text that does not parse all give null rather than
  // an empty library.
  EXPECT_EQ(bundledLibrary(" \n\t"), nullptr);
  EXPECT_EQ(bundledLibrary("[1, 2]"), nullptr);
  EXPECT_EQ(bundledLibrary("{not json"), nullptr);
  const auto packed = bundledLibrary(R"({"forms.md": "# Forms", "n.md": 3})");
  ASSERT_NE(packed, nullptr);
  EXPECT_EQ(packed->documents(), (std::vector<std::string>{"forms.md", "n.md"}));
  // A value that is not a string is kept as its JSON text, so the number 3 reads as "3" and does
  // not spoil the rest of the pack.
  EXPECT_EQ(packed->read("n.md"), "3");

  // The store wins only with a strictly higher version: holding 3 against {1, 3} takes nothing,
  // while holding 2 against {2, 5, 4} takes 5, the highest and not the last listed.
  EXPECT_EQ(shouldTakeFromStore(3, {1, 3}), std::nullopt);
  EXPECT_EQ(shouldTakeFromStore(std::nullopt, {2, 5, 4}), 5);
  EXPECT_EQ(shouldTakeFromStore(2, {2, 5, 4}), 5);
  EXPECT_EQ(shouldTakeFromStore(std::nullopt, {}), std::nullopt);
  EXPECT_EQ(shouldTakeFromStore(9, {}), std::nullopt);

  base::TempDir folder;
  base::makeDirectories(folder.file("charts"));
  // The extension is matched whatever its case, the document keeps its path relative to the
  // folder, and the .txt file beside it is left out.
  base::writeFileAtomically(folder.file("charts/Bars.MD"), "# Bars");
  base::writeFileAtomically(folder.file("notes.txt"), "not markdown");
  EXPECT_EQ(recipeLibrary(KnowledgeLibraryDirectory{folder.path()}, nullptr)->documents(),
            std::vector<std::string>{"charts/Bars.MD"});
  EXPECT_EQ(recipeLibrary(KnowledgeLibraryBundled{}, nullptr), nullptr);
  // The packed library is handed through as the same object, not rebuilt.
  EXPECT_EQ(recipeLibrary(KnowledgeLibraryBundled{}, packed), packed);
}

class KnowledgeServiceTest : public ::testing::Test {
 protected:
  // Three separate places for markdown, so that a document list shows whether the default docs
  // folder or the manifest's own entries were used.
  KnowledgeServiceTest() {
    base::makeDirectories(project.file("docs"));
    base::makeDirectories(project.file("guide"));
    base::writeFileAtomically(project.file("docs/start.md"), "# Start");
    base::writeFileAtomically(project.file("guide/deep.md"), "# Deep");
    base::writeFileAtomically(project.file("README.md"), "# Read me");
  }

  // Each callback reads the fixture's field when it is called, so a test can change the root,
  // manifest, backend, driver or library between questions. A new service is built on each call,
  // so nothing held by an earlier service can influence the next result.
  KnowledgeService service() {
    KnowledgeService::Functions functions;
    functions.projectRoot = [this] { return root; };
    functions.manifest = [this] { return manifest; };
    functions.backendId = [this] { return backend; };
    functions.driverFor = [this](std::string id) {
      // The id is recorded even when the driver handed back is null, so askedFor shows that a
      // lookup took place and not that an answer was given.
      askedFor.push_back(id);
      return base::makeReadyFuture(driver);
    };
    functions.library = [this] { return library; };
    return KnowledgeService(std::move(functions));
  }

  // The temporary service lives until the end of the full expression, so it is still there while
  // the future is being waited for.
  std::shared_ptr<const agents::DocCorpus> corpus() { return base::waitFor(service().corpus()); }

  agents::KnowledgeOutcome ask(const std::string& question,
                               agents::KnowledgeMode mode = agents::KnowledgeMode::search) {
    return base::waitFor(service().ask(question, mode));
  }

  base::EventLoop loop;
  base::TempDir project;
  // Initialised from the temporary folder, so it has to be declared after it.
  std::optional<std::string> root = project.path();
  std::optional<project::ProjectManifest> manifest;
  std::string backend = "deepseek";
  // Null unless a test sets it, which stands for a backend that has no answerer.
  Driver driver;
  std::shared_ptr<const agents::DocCorpus> library;
  std::vector<std::string> askedFor;
};

TEST_F(KnowledgeServiceTest, TheCorpusIsTheManifestsDocsElseTheDocsFolderWithTheLibraryMounted) {
  EXPECT_EQ(corpus()->documents(), std::vector<std::string>{"docs/start.md"});
  manifest = project::ProjectManifest{};
  // An empty list in the manifest is treated like no list at all: the docs folder is still used.
  manifest->docs = std::vector<std::string>{};
  EXPECT_EQ(corpus()->documents(), std::vector<std::string>{"docs/start.md"});
  // Once entries are listed, docs/start.md disappears because the default folder is replaced and
  // not added to. A folder and a single file are both accepted, and the result comes out sorted by
  // path.
  manifest->docs = std::vector<std::string>{"guide", "README.md"};
  EXPECT_EQ(corpus()->documents(), (std::vector<std::string>{"README.md", "guide/deep.md"}));

  // Library documents are mounted under "library/", which keeps a recipe from colliding with a
  // project document of the same name.
  library = std::make_shared<agents::InMemoryDocCorpus>(
      std::map<std::string, std::string>{{"forms.md", "# Forms"}});
  const auto merged = corpus();
  EXPECT_EQ(merged->documents(),
            (std::vector<std::string>{"README.md", "guide/deep.md", "library/forms.md"}));
  EXPECT_EQ(merged->read("library/forms.md"), "# Forms");
  // An empty root counts as no open project. The library is then returned as the very same object,
  // with its paths not prefixed.
  root = "";
  EXPECT_EQ(corpus(), library);
  library = nullptr;
  root = std::nullopt;
  // Without a project and without a library the corpus is null, not empty, and this is what the
  // service reports as having no documentation.
  EXPECT_EQ(corpus(), nullptr);
}

// The manifest's "docs" name folders and files of the project only: an entry that climbs out,
// an absolute one, and a folder or file that leads out through a link give nothing. The folders
// are walked off the loop.
TEST_F(KnowledgeServiceTest, TheDocsAreReadOnlyInsideTheProject) {
  base::TempDir outside;
  base::makeDirectories(outside.file("keys"));
  base::writeFileAtomically(outside.file("keys/id.md"), "# Private");
  base::writeFileAtomically(outside.file("notes.md"), "# Elsewhere");
  // The links are made inside a listed folder as well as at the top of the project, because a walk
  // of "guide" would meet them even though the manifest never names them. symlink returns 0 on
  // success, and a failed link would leave the test with nothing to prove.
  ASSERT_EQ(::symlink(outside.file("keys").c_str(), project.file("guide/keys").c_str()), 0);
  ASSERT_EQ(::symlink(outside.file("notes.md").c_str(), project.file("guide/notes.md").c_str()), 0);
  ASSERT_EQ(::symlink(outside.path().c_str(), project.file("away").c_str()), 0);
  // Both temporary folders are expected to be siblings, so one step up and the other folder's name
  // lead to it.
  const std::string climb = "../" + base::fileName(outside.path());
  manifest = project::ProjectManifest{};
  // Only "guide" and "README.md" lead to files of the project. The others climb out, are absolute,
  // or pass through the "away" link, as a folder and as a single file.
  manifest->docs = std::vector<std::string>{"guide", climb, outside.path(), "away", "away/notes.md", "README.md"};
  // The service is kept in a variable because the future is looked at before it is waited for.
  const KnowledgeService asked = service();
  base::Future<std::shared_ptr<const agents::DocCorpus>> walking = asked.corpus();
  // The future cannot be ready straight after the call when the walk runs elsewhere. A ready one
  // would mean that the caller's thread had done the file work.
  EXPECT_FALSE(walking.isReady()) << "walked on the loop";
  const std::shared_ptr<const agents::DocCorpus> documents = base::waitFor(walking);
  EXPECT_EQ(documents->documents(), (std::vector<std::string>{"README.md", "guide/deep.md"}));
  // Leaving a document out of the list is not enough, since a model can ask for any path. Reading
  // by name has to refuse the same files.
  for (const std::string& path : {climb + "/notes.md", outside.file("notes.md"), std::string("guide/notes.md"),
                                  std::string("guide/keys/id.md"), std::string("away/notes.md")})
    EXPECT_EQ(documents->read(path), std::nullopt) << path;
}

TEST_F(KnowledgeServiceTest, EachCaseWithoutAnAnswererIsAnOutcomeWithItsReason) {
  root = std::nullopt;
  EXPECT_EQ(reasonOf(ask("q")),
            "There is no documentation to search: no project is open and no library is loaded.");
  // The corpus is checked before the driver is looked up, so a backend is not built for a question
  // that nothing could answer.
  EXPECT_TRUE(askedFor.empty()) << "no driver is consulted without documentation";

  root = project.path();
  // The driver is null here as well as for "local", so the different reason comes from the backend
  // id alone. The lookup still takes place, as askedFor shows below.
  backend = "claude";
  EXPECT_EQ(
      reasonOf(ask("q")),
      "Documentation questions on this backend are answered by the `tovik-knowledge` subagent — delegate "
      "the question to it instead of calling this tool.");
  backend = "local";
  EXPECT_EQ(reasonOf(ask("q")), "The \"local\" backend cannot answer documentation questions right now.");
  // Compared before the next question, which would add a second "local".
  EXPECT_EQ(askedFor, (std::vector<std::string>{"claude", "local"}));
  const agents::KnowledgeOutcome unavailable = ask("q");
  ASSERT_TRUE(unavailable.notFound);
  // Nothing was searched, so the outcome must not name places looked at or a reason for stopping,
  // as either would suggest that a search had run.
  EXPECT_TRUE(unavailable.notFound->searched.empty());
  EXPECT_EQ(unavailable.notFound->stopReason, std::nullopt);
}

// The question, corpus and mode are checked on the driver's side, which shows that the service
// passes them through. The mode is solve because search is the recorder's initial value and would
// prove nothing.
TEST_F(KnowledgeServiceTest, TheActiveBackEndsDriverAnswersOnTheCorpusAndMode) {
  auto recording = std::make_shared<RecordingDriver>();
  driver = recording;
  backend = "local";
  const agents::KnowledgeOutcome outcome = ask("How are badges coloured?", agents::KnowledgeMode::solve);
  ASSERT_TRUE(outcome.answer);
  EXPECT_EQ(outcome.answer->claims[0].text, "How are badges coloured?");
  EXPECT_EQ(recording->lastDocuments, std::vector<std::string>{"docs/start.md"});
  EXPECT_EQ(recording->lastMode, agents::KnowledgeMode::solve);
  EXPECT_EQ(askedFor, std::vector<std::string>{"local"});
}

// Builds that end when the test says so.
struct ControlledBuilds {
  // One id for each build begun, in the same order as the promises, so promises[1] settles the
  // build named by started[1].
  std::vector<std::string> started;
  // A deque does not move its elements when it grows at the end, so earlier promises stay in place
  // while new builds start.
  std::deque<base::Promise<Driver>> promises;
  std::vector<std::string> disposed;
  // Declared last because both callbacks use the lists above, which must exist before the drivers
  // do and outlive them.
  KnowledgeDrivers drivers{[this](const std::string& id) {
                             started.push_back(id);
                             promises.emplace_back();
                             return promises.back().future();
                           },
                           [this](const std::string& id, Driver) {
                             disposed.push_back(id);
                             return base::makeReadyFuture();
                           }};
};

TEST(KnowledgeDriversTest, QuestionsDuringABuildShareItAndTheDriverIsKeptUntilReset) {
  base::EventLoop loop;
  ControlledBuilds builds;
  base::Future<Driver> first = builds.drivers.forBackend("deepseek");
  base::Future<Driver> second = builds.drivers.forBackend("deepseek");
  // Both questions are already waiting while the build is still open, so a single start means that
  // the second joined the first.
  EXPECT_EQ(builds.started, std::vector<std::string>{"deepseek"});
  const Driver built = std::make_shared<RecordingDriver>();
  builds.promises[0].setValue(built);
  EXPECT_EQ(base::waitFor(first), built);
  EXPECT_EQ(base::waitFor(second), built);
  // Asked after the build has ended, so this one is served from the kept driver and not from a
  // shared build.
  EXPECT_EQ(base::waitFor(builds.drivers.forBackend("deepseek")), built);
  EXPECT_EQ(builds.started.size(), 1u);

  base::Future<Driver> local = builds.drivers.forBackend("local");
  builds.promises[1].setValue(std::make_shared<RecordingDriver>());
  (void)base::waitFor(local);
  base::waitFor(builds.drivers.reset());
  // Both kept drivers are handed to the dispose callback, and the wait on reset() ends only after
  // that.
  EXPECT_EQ(builds.disposed, (std::vector<std::string>{"deepseek", "local"}));
  EXPECT_EQ(builds.drivers.readyCount(), 0u);
  base::Future<Driver> again = builds.drivers.forBackend("deepseek");
  EXPECT_EQ(builds.started.size(), 3u) << "a reset driver is built again";
  // The last build is settled as well, so that no future is left open when the test ends.
  builds.promises[2].setValue(nullptr);
  EXPECT_EQ(base::waitFor(again), nullptr);
}

TEST(KnowledgeDriversTest, NoDriverIsNotRememberedAndAFailedBuildReachesTheCallerOnce) {
  base::EventLoop loop;
  ControlledBuilds builds;
  base::Future<Driver> none = builds.drivers.forBackend("deepseek");
  // A build that ends in null means that there is no driver now. It is not kept, so a later
  // question tries again, for example after the configuration has been saved.
  builds.promises[0].setValue(nullptr);
  EXPECT_EQ(base::waitFor(none), nullptr);
  base::Future<Driver> failing = builds.drivers.forBackend("deepseek");
  base::Future<Driver> sharing = builds.drivers.forBackend("deepseek");
  // One start for the build that gave null and one shared by the two questions that follow it.
  EXPECT_EQ(builds.started.size(), 2u);
  // The error reaches both questions that share the build, then the pending entry is dropped so
  // that it cannot fail later ones.
  builds.promises[1].setError(std::make_exception_ptr(std::runtime_error("no client")));
  EXPECT_THROW(base::waitFor(failing), std::runtime_error);
  EXPECT_THROW(base::waitFor(sharing), std::runtime_error);
  base::Future<Driver> third = builds.drivers.forBackend("deepseek");
  EXPECT_EQ(builds.started.size(), 3u) << "the failed build is no longer pending";
  // The third build is still open at this point. The reset neither waits for it, which would hang
  // here, nor disposes of it.
  base::waitFor(builds.drivers.reset());
  EXPECT_TRUE(builds.disposed.empty()) << "a build under way is not disposed of";
  const Driver late = std::make_shared<RecordingDriver>();
  builds.promises[2].setValue(late);
  EXPECT_EQ(base::waitFor(third), late);
  // The waiting caller still gets its driver, and that driver is counted as ready, so a later
  // reset would find it.
  EXPECT_EQ(builds.drivers.readyCount(), 1u) << "a build that outlives a reset is kept";
}

// The studio's answerer at a stand-in chat-completions server that plays a model: it reads the
// colour section, then answers with a quote from it.
class KnowledgeOverChatCompletions : public ::testing::Test {
 protected:
  // Builds one scripted answer: an event stream with a single chunk that holds the whole tool
  // call, followed by the [DONE] mark. The arguments are JSON written as text inside the JSON, as
  // the chat-completions format requires.
  static base::Json streamedCall(const std::string& name, const base::Json& arguments) {
    base::Json call = base::Json::object();
    call["index"] = 0;
    call["id"] = "call_" + name;
    call["type"] = "function";
    call["function"] = base::Json{{"name", name}, {"arguments", base::writeCompactJson(arguments)}};
    base::Json choice = base::Json::object();
    choice["delta"] = base::Json{{"tool_calls", base::Json::array({call})}};
    choice["finish_reason"] = "tool_calls";
    base::Json chunk = base::Json::object();
    chunk["choices"] = base::Json::array({choice});
    base::Json answer = base::Json::object();
    answer["status"] = 200;
    answer["headers"] = base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})});
    answer["body"] = "data: " + base::writeCompactJson(chunk) + "\n\ndata: [DONE]\n\n";
    return answer;
  }

  // The order is the model's conversation: the first request is answered with a read of the
  // section, the second with the final claim. The quote is a literal piece of the Colour text that
  // the fixture writes.
  static base::Json modelScript() {
    base::Json claim = {{"text", "A badge is coloured by the theme."},
                        {"document", "docs/badges.md"},
                        {"section", "Colour"},
                        {"quote", "its colour from the theme"}};
    return base::Json::array({streamedCall("read", {{"path", "docs/badges.md"}, {"section", "Colour"}}),
                              streamedCall("answer", {{"claims", base::Json::array({claim})}})});
  }

  // Wires the whole path of a question: the tool registry calls the studio, the studio's handler
  // calls the service, and the service gets its driver from the backend's build. The manifest and
  // library callbacks are left unset, so the corpus comes from the docs folder alone.
  KnowledgeOverChatCompletions() {
    base::makeDirectories(project.file("docs"));
    base::writeFileAtomically(
        project.file("docs/badges.md"),
        "# Badges\n\n## Colour\n\nA badge takes its colour from the theme.\n\n## Size\n\nSmall.\n");
    KnowledgeService::Functions functions;
    functions.projectRoot = [this] { return std::optional<std::string>(project.path()); };
    functions.backendId = [this] { return backend; };
    functions.driverFor = [this](std::string id) { return drivers.forBackend(std::move(id)); };
    service = std::make_unique<KnowledgeService>(std::move(functions));
    registry.setStudio(&studio);
    // The studio's handler returns an optional outcome while the service returns a plain one, so
    // the result is wrapped once it arrives.
    studio.knowledgeHandler = [this](const std::string& question, agents::KnowledgeMode mode) {
      return service->ask(question, mode).then([](agents::KnowledgeOutcome outcome) {
        return std::optional<agents::KnowledgeOutcome>(std::move(outcome));
      });
    };
  }

  // The base URL has no trailing slash because the chat path begins with one. Token and model are
  // set to recognisable values so that the requests can be checked against them.
  agents::DeepSeekConfig directAt(const base::testing_http::ScriptedHttpServer& server) const {
    agents::DeepSeekConfig config;
    config.mode = agents::DeepSeekBackendMode::direct;
    config.base_url = server.url("");
    config.chat_path = "/chat/completions";
    config.app_token = "knowledge-token";
    config.chat_model = "deepseek-chat";
    return config;
  }

  // Goes through the registered tool and not the service, so the tests see the text that an agent
  // would be given.
  base::Json ask(const std::string& question) {
    return *base::waitFor(registry.call("tovik_knowledge_ask", {{"question", question}}));
  }

  base::EventLoop loop;
  base::TempDir project;
  std::string backend = "deepseek";
  // Read when a driver is built and not when the fixture is made, so a test has to set it before
  // the question that should use it.
  std::optional<agents::DeepSeekConfig> saved;
  KnowledgeDrivers drivers{ChatKnowledgeDriverBuild{[this] { return saved; }, nullptr},
                           [](const std::string&, Driver) { return base::makeReadyFuture(); }};
  std::unique_ptr<KnowledgeService> service;
  agent_tools::ToolRegistry registry{project.path()};
  agent_tools::testing::FakeLiveStudio studio;
};

TEST_F(KnowledgeOverChatCompletions, TheToolAnswersWithTheQuotedSectionOnTheKnowledgeModel) {
  base::testing_http::ScriptedHttpServer server(modelScript());
  saved = directAt(server);
  const base::Json result = ask("Where do badges get their colour?");
  EXPECT_EQ(result["isError"], false);
  const std::string text = result["content"][0]["text"];
  // The answer comes first, with its document, section and quote, and then the cited section in
  // full, so that the reader can check the claim without another call.
  EXPECT_TRUE(
      text.starts_with("## From the documentation\n- A badge is coloured by the theme.\n  — `docs/badges.md` "
                       "§ Colour: \"its colour from the theme\"\n\n## Sections read in full\n### "
                       "`docs/badges.md` § Colour\n\n"))
      << text;
  EXPECT_NE(text.find("A badge takes its colour from the theme."), std::string::npos) << text;
  EXPECT_EQ(text.find("Small."), std::string::npos) << "only the cited section is quoted in full";

  const std::vector<base::testing_http::ReceivedRequest> requests = server.received();
  // One request for the read and one for the answer. A third would mean that the search went on
  // after its claim had been accepted.
  ASSERT_EQ(requests.size(), 2u) << "the accepted answer ends the search";
  for (const auto& request : requests) {
    EXPECT_EQ(request.url, "/chat/completions");
    // The configuration names "deepseek-chat", yet another model is expected in the request:
    // knowledge questions use a model of their own and not the chat model.
    EXPECT_EQ(base::parseJson(request.body)["model"], "deepseek-v4-flash");
    // Header names are compared in lower case because HTTP does not distinguish their case.
    const auto authorization = std::find_if(
        request.headers.begin(), request.headers.end(),
        [](const auto& header) { return base::asciiLowercase(header.first) == "authorization"; });
    ASSERT_NE(authorization, request.headers.end());
    EXPECT_EQ(authorization->second, "Bearer knowledge-token");
  }
  // The driver stays ready for the next question.
  EXPECT_EQ(drivers.readyCount(), 1u);
}

TEST_F(KnowledgeOverChatCompletions, WithoutASavedConfigurationOrForTheCodingAgentNothingIsSent) {
  // No configuration has been saved yet, so the build gives no driver and the tool has to explain
  // this in words. It tells the agent to treat the result as unknown, so that a failed search is
  // not taken for a missing document.
  EXPECT_EQ(
      ask("Where do badges get their colour?")["content"][0]["text"],
      "## The search did not finish\nThe \"deepseek\" backend cannot answer documentation questions right "
      "now.\n\nTreat this as unknown rather than as absent: the documentation may well answer it.\n\n## "
      "Nothing was searched\nThe project has no documentation configured. Add markdown under `docs/`, or "
      "list the paths in `docs` in `project.json`.");
  base::testing_http::ScriptedHttpServer server(modelScript());
  saved = directAt(server);
  // The saved configuration is usable now, so it is the backend id alone that turns the question
  // away and names the subagent.
  backend = "claude";
  const std::string claude = ask("Where do badges get their colour?")["content"][0]["text"];
  EXPECT_NE(claude.find("`tovik-knowledge` subagent"), std::string::npos) << claude;
  // The earlier attempts left no driver behind, so this question builds again and sees the changed
  // mode.
  saved->mode = agents::DeepSeekBackendMode::proxy;
  backend = "deepseek";
  const std::string proxy = ask("Where do badges get their colour?")["content"][0]["text"];
  EXPECT_NE(proxy.find("The \"deepseek\" backend cannot answer"), std::string::npos)
      << "proxy mode without a platform session has nobody to send: " << proxy;
  // The server was ready to answer throughout, so an empty list shows that the questions were
  // stopped before any request.
  EXPECT_TRUE(server.received().empty());
  EXPECT_EQ(drivers.readyCount(), 0u);
}

}  // namespace knowledge_service_test
}  // namespace tovik::editor
