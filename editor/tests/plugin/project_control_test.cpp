/*
 * Tests the project operations offered to an agent: opening, creating, downloading, and listing
 * templates, known projects and macros. A call goes through handle, which reads JSON arguments,
 * and its typed reply is turned back into JSON by the helpers in written. Opening another project,
 * creating or downloading first puts up a consent card, and the work waits for the gate's decide;
 * tests therefore make the call, inspect the card, decide, and then check what the recording
 * callbacks hold. The second fixture runs the approved download by itself, with no card or gate.
 */
#include "editor/plugin/project_control.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "agents/interface/agent_cards.h"
#include "agents/tests/scripted_backend.h"
#include "app/editor/project_window_manager.h"
#include "base/files/directory_watch.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/text/whitespace.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/plugin/cloud_project_download.h"
#include "editor/plugin/project_opening.h"
#include "editor/services/open_claims.h"
#include "editor/services/project_index.h"
#include "platform/client/account_model/transfers.h"

namespace tovik::editor {
namespace project_control_test {

using namespace std::chrono_literals;

// A back end that never carries its conversation; what it hears is in the journal.
class ListeningAgent : public agents::testing::ScriptedBackend {
 public:
  using ScriptedBackend::ScriptedBackend;
};

// The editor's state and service over a home folder, the real opening steps and consent gate,
// and the projects folder, templates, index and scaffolding as the test gives them.
// The typed replies written back as the maps the tools' answers are checked by.
namespace written {

// Absent text becomes a JSON null, so the key stays in the map and a test can tell it from an
// empty text.
base::Json nullable(const std::optional<std::string>& text) { return text ? base::Json(*text) : base::Json(); }

// Note and previewReady appear only when they are set; the other four keys are written every time.
// Root goes in first because a test checks that it is the first key.
base::Json summary(const agent_tools::ProjectSummary& s) {
  base::Json map = base::Json::object();
  map["root"] = nullable(s.root);
  map["isProject"] = s.isProject;
  map["projectName"] = nullable(s.projectName);
  if (!s.note.empty()) map["note"] = s.note;
  if (s.previewReady) map["previewReady"] = *s.previewReady;
  map["alreadyOpen"] = s.alreadyOpen;
  return map;
}

base::Json landed(const agent_tools::ProjectLanded& landed) { return base::Json{{"root", nullable(landed.root)}}; }

// Folds three outcomes into one JSON value: no answer is the text none, a studio error is a map
// with its message, and a real value goes to write. The error has to be ruled out before the final
// std::get, which throws if the variant holds something else.
template <typename T, typename Write>
base::Json reply(const std::optional<agent_tools::StudioReply<T>>& answer, Write write) {
  if (!answer) return base::Json("none");
  if (const auto* error = std::get_if<agent_tools::StudioError>(&*answer)) return base::Json{{"error", error->message}};
  return write(std::get<T>(*answer));
}

// Works like reply with one more outcome, a card waiting for the person. That one is marked
// pending, so a test can tell a request that was only asked from one that was carried out.
template <typename T, typename Write>
base::Json consent(const std::optional<agent_tools::ConsentReply<T>>& answer, Write write) {
  if (!answer) return base::Json("none");
  if (const auto* error = std::get_if<agent_tools::StudioError>(&*answer)) return base::Json{{"error", error->message}};
  if (const auto* asked = std::get_if<agent_tools::ConsentAsked>(&*answer))
    return base::Json{{"asked", true}, {"consent", "pending"}, {"text", asked->text}};
  return write(std::get<T>(*answer));
}

base::Json templates(const agent_tools::ProjectTemplateList& list) {
  base::Json rows = base::Json::array();
  for (const auto& t : list.templates)
    rows.push_back({{"id", t.id}, {"name", t.name}, {"description", t.description}, {"tags", t.tags}});
  return base::Json{{"templates", rows}};
}

base::Json projects(const agent_tools::KnownProjectList& list) {
  base::Json rows = base::Json::array();
  for (const auto& p : list.projects) {
    base::Json row = base::Json::object();
    row["label"] = p.label;
    row["folder"] = p.folder;
    // An empty path is written as null and keeps its key, whereas gitRemote and remoteProjectId
    // are left out altogether when absent. The listing test checks the exact set of keys.
    row["path"] = p.path.empty() ? base::Json() : base::Json(p.path);
    row["kinds"] = p.kinds;
    row["domains"] = p.domains;
    if (p.gitRemote) row["gitRemote"] = *p.gitRemote;
    if (p.remoteProjectId) row["remoteProjectId"] = *p.remoteProjectId;
    row["state"] = p.state;
    rows.push_back(std::move(row));
  }
  return base::Json{{"projects", rows}};
}

base::Json macros(const agent_tools::ProjectMacroList& list) {
  // Without an open project the map holds the root key alone, with no entry and no empty macro
  // list.
  if (!list.root) return base::Json{{"root", nullptr}};
  base::Json rows = base::Json::array();
  for (const auto& m : list.macros)
    rows.push_back({{"name", m.name}, {"params", m.params}, {"source", m.source}, {"usage", m.usage}});
  return base::Json{{"root", *list.root}, {"entry", list.entry}, {"macros", rows}};
}

}  // namespace written

// A missing key and a null both mean not given, while a value of another type throws. Text is
// trimmed, so " blank " becomes "blank", and a text of spaces becomes an empty string, not an
// absent one; the control has to refuse that itself.
std::optional<std::string> textOf(const base::Json& args, const char* key) {
  if (!args.contains(key) || args[key].is_null()) return std::nullopt;
  if (!args[key].is_string()) throw std::invalid_argument(std::string(key) + " must be a text");
  return std::string(base::trim(args[key].get<std::string>()));
}

// One project operation by its tool's operation name, with the arguments read as the tools read
// them, answered as a map.
base::Future<base::Json> handle(ProjectControl& control, const std::string& op, base::Json args) {
  using Handler = std::function<base::Future<base::Json>(ProjectControl&, const base::Json&)>;
  // Built once and shared by all tests, which is why the handlers receive the control as a
  // parameter and capture nothing: each test has its own.
  static const std::map<std::string, Handler> operations = {
      {"open",
       [](ProjectControl& c, const base::Json& a) {
         // A path that is missing or not a text is passed on as an empty one, which the control
         // answers with "path is required".
         return c.open(a.contains("path") && a["path"].is_string() ? a["path"].get<std::string>() : "")
             .then([](auto r) { return written::consent(r, written::summary); });
       }},
      {"create_project",
       [](ProjectControl& c, const base::Json& a) -> base::Future<base::Json> {
         agent_tools::ProjectCreateRequest request;
         try {
           // The braces evaluate their items from left to right, so with several arguments of the
           // wrong type the first in this order is reported. The throw is caught here and becomes
           // an error map like the control's own refusals: a name of 7 gives "name must be a
           // text".
           request = {textOf(a, "template"), textOf(a, "name"), textOf(a, "slug"), textOf(a, "plan")};
         } catch (const std::invalid_argument& bad) {
           return base::makeReadyFuture(base::Json{{"error", bad.what()}});
         }
         return c.createProject(request).then([](auto r) { return written::consent(r, written::landed); });
       }},
      {"download_project",
       [](ProjectControl& c, const base::Json& a) {
         return c.downloadProject(textOf(a, "remoteProjectId"))
             .then([](auto r) { return written::consent(r, written::landed); });
       }},
      {"list_templates",
       [](ProjectControl& c, const base::Json&) {
         return c.listTemplates().then([](auto r) { return written::reply(r, written::templates); });
       }},
      {"find_projects",
       [](ProjectControl& c, const base::Json& a) {
         // A query that is not a text counts as empty, which lists everything.
         return c.findProjects(a.contains("query") && a["query"].is_string() ? a["query"].get<std::string>() : "")
             .then([](auto r) { return written::reply(r, written::projects); });
       }},
      {"list_macros",
       [](ProjectControl& c, const base::Json&) {
         return c.listMacros().then([](auto r) { return written::reply(r, written::macros); });
       }},
  };
  // An operation name missing from the map throws std::out_of_range, so a misspelt name in a test
  // cannot pass unnoticed.
  return operations.at(op)(control, args);
}

// Members are built in the order written, and several need the ones above: the loop takes the
// clock, the paths take home, the state takes the history and the service takes the state. The
// control comes last and so goes first on destruction, because its wiring points back at the rest.
class ProjectControlTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"editor-control-home"};
  std::string projects = home.file("Projects");
  std::string site = home.file("site");
  std::string plain = home.file("plain");
  ProjectHistory history{home.file("projects.json")};
  EditorProjectState state{history};
  // The factory returns no watch, so this fixture starts no real directory watching.
  ProjectService service{state, nullptr, [](const std::string&) {},
                         [](const std::string&) -> std::unique_ptr<base::DirectoryWatch> { return nullptr; }};
  app::NoopProjectWindowManager windows;
  OpenClaims claims{home.file("claims"), [] { return std::chrono::system_clock::now(); }};
  std::vector<std::string> journal;
  // The back end is given the journal here and goes on writing to it, so the journal has to be
  // declared above it.
  std::shared_ptr<ListeningAgent> agent = std::make_shared<ListeningAgent>("deepseek", journal);
  std::unique_ptr<ProjectOpening> opening;
  std::vector<agents::AgentProjectConsent> cards;
  std::vector<std::string> outcomes;
  std::unique_ptr<ProjectConsentGate> gate;
  std::unique_ptr<ProjectIndex> index;
  // Read when the projects folder is asked for, so a test can switch it off after SetUp.
  bool projectsWritable = true;
  std::vector<std::string> scaffolded;
  std::vector<std::string> handedOver;
  std::vector<CloudProjectInfo> cloud;
  std::vector<std::string> downloaded;
  std::unique_ptr<ProjectControl> control;

  void SetUp() override {
    // A folder without a project.json, in contrast to site, which gets a manifest on the next
    // line.
    base::makeDirectories(plain);
    project(
        site,
        R"({"schemaVersion": 1, "entry": "tovik/main.tovik", "configurations": [{"name": "app", "target": "linux"}]})");
    ProjectOpeningHooks hooks;
    hooks.routerExists = [] { return true; };
    hooks.agent = [this] { return agent; };
    // Takes the hooks by move, so they have to be complete before this point.
    opening = std::make_unique<ProjectOpening>(
        state, service, history, [this]() -> app::ProjectWindowManager& { return windows; }, claims,
        std::move(hooks));
    ProjectConsentGate::Hooks gateHooks;
    gateHooks.deliverOutcome = [this](const std::string& text) { outcomes.push_back(text); };
    // Cards are only collected here. A test plays the person by calling decide with the id of a
    // collected card.
    gateHooks.showCard = [this](const agents::AgentProjectConsent& card) {
      cards.push_back(card);
      return true;
    };
    gateHooks.lockCard = [](const std::string&, bool) {};
    gate = std::make_unique<ProjectConsentGate>(std::move(gateHooks));
    index = std::make_unique<ProjectIndex>(
        ProjectIndex::Sources{.recentPaths =
                                  [this] {
                                    // Two recent folders, but plain has no manifest, and the
                                    // listing test counts site alone from this pair.
                                    return std::vector<std::string>{site, plain};
                                  },
                              .projectsFolder = [this] { return base::makeReadyFuture(projects); },
                              .cloudProjects = nullptr,
                              .openedAt = [](const std::string&) { return std::optional<EditorTime>(); }},
        std::make_shared<LocalEditorFileSystem>(), home.file(".tovik/projects_index.json"));
    // The callbacks look at the fixture's members when they are called, so changes a test makes to
    // cloud, projectsWritable or the open root are seen by the control already built.
    ProjectControl::Wiring wiring;
    wiring.opening = [this]() -> ProjectOpening& { return *opening; };
    wiring.service = [this]() -> ProjectService& { return service; };
    wiring.projectRoot = [this] { return state.projectPath.value(); };
    wiring.templates = [] {
      return base::makeReadyFuture(std::vector<project::ProjectTemplate>{
          {.id = "blank", .name = "Blank", .description = "Nothing yet", .tags = {"start"}}});
    };
    wiring.index = [this] { return index.get(); };
    wiring.ensureProjectsFolder = [this] {
      // An empty optional is how an unwritable folder is reported. The folder itself is made on
      // request, so it need not exist before the first operation asks for it.
      if (!projectsWritable) return base::makeReadyFuture(std::optional<std::string>());
      base::makeDirectories(projects);
      return base::makeReadyFuture(std::optional<std::string>(projects));
    };
    wiring.gate = [this]() -> ProjectConsentGate& { return *gate; };
    wiring.scaffold = [this](std::string name, std::string templateId, ScaffoldOptions options) {
      // This one template id fails, and it does so before anything is recorded or written, which
      // lets a test check that a failed scaffolding leaves no trace.
      if (templateId == "missing") throw std::runtime_error("no template missing");
      // One line per call, with the flags added only when set: a project with a plan reads "Shop
      // blank", then the folder, then "plan". The folder has to be given, since the optional is
      // read without a check.
      scaffolded.push_back(name + " " + templateId + " " + *options.dir + (options.open ? " open" : "") +
                           (options.plan ? " plan" : ""));
      // Makes a real folder, so that the next project of the same name finds shop taken and is
      // given shop_2.
      project(*options.dir, "{}");
      return base::makeReadyFuture(*options.dir);
    };
    wiring.handOverCreated = [this](std::string folder, std::string name) {
      handedOver.push_back(name + " " + folder);
    };
    wiring.cloudCatalog = [this] { return base::makeReadyFuture(cloud); };
    wiring.download = [this](CloudProjectInfo item, std::string folder) {
      // Records the request without making a folder or fetching anything.
      downloaded.push_back(item.id + " " + folder);
      return base::makeReadyFuture();
    };
    control = std::make_unique<ProjectControl>(std::move(wiring));
  }

  static void project(const std::string& folder, const std::string& manifest) {
    base::makeDirectories(folder);
    base::writeFileAtomically(folder + "/project.json", manifest);
  }
  // Drains the loop, moves the fake clock on by one second and drains again, so timers due within
  // that second also fire without any real waiting.
  template <class T>
  T settle(base::Future<T> future) {
    loop.runUntilIdle();
    clock.advance(1s);
    loop.runUntilIdle();
    EXPECT_TRUE(future.isReady());
    return future.get();
  }
  // Chosen for futures without a value, which the template cannot return. The final get still
  // matters, because a stored failure is thrown there.
  void settle(base::Future<void> future) {
    loop.runUntilIdle();
    clock.advance(1s);
    loop.runUntilIdle();
    EXPECT_TRUE(future.isReady());
    future.get();
  }
  base::Json call(const std::string& op, const std::string& args = "{}") {
    return settle(handle(*control, op, base::parseJson(args)));
  }
  // Builds the map directly, so a path needs no escaping as it would inside JSON text.
  base::Json openArgs(const std::string& path) { return base::Json{{"path", path}}; }
  std::optional<std::string> root() const { return state.projectPath.value(); }
};

TEST_F(ProjectControlTest, AnOpenWaitsForTheCardAndOnlyApprovalSwitchesTheProject) {
  settle(state.setProjectRoot(site));
  const base::Json asked = settle(handle(*control, "open", openArgs(plain)));
  EXPECT_EQ(asked["consent"], "pending");
  EXPECT_TRUE(asked["text"].get<std::string>().starts_with(
      "NOTHING HAS HAPPENED YET. On screen: a card asking the person to confirm opening `" + plain + "`."));
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].act, "open");
  // The card is up but unanswered, so the earlier project has to be open still.
  EXPECT_EQ(root(), site);

  settle(gate->decide(cards[0].id, false));
  EXPECT_EQ(root(), site);
  // The Russian outcome tells the agent that the person refused to open the folder, that it should
  // ask what to do instead, and that it must not call the tool again without their word.
  EXPECT_EQ(outcomes,
            std::vector<std::string>{"Человек отказался открывать `" + plain +
                                     "`. Спроси, что делать вместо этого, и не вызывай tovik_open_project "
                                     "снова без его слов."});

  (void)settle(handle(*control, "open", openArgs(plain)));
  // The same folder may be asked for again after a refusal, and it needs a new card; the earlier
  // answer is not remembered as a lasting no.
  ASSERT_EQ(cards.size(), 2u);
  settle(gate->decide(cards[1].id, true));
  EXPECT_EQ(root(), plain);
  // The agent's back end carried nothing, so it hears that a new conversation starts here.
  ASSERT_FALSE(journal.empty());
  // The Russian message asks the agent to look around the open project and ask the person where to
  // start. It adds that this is a new conversation, that the old one stays with its own project,
  // and that paths count from the new root.
  EXPECT_EQ(journal.back(),
            "deepseek: send Осмотрись в открытом проекте (" + plain +
                ") и спроси человека, с чего начать. Это НОВАЯ переписка: прежняя осталась в списке "
                "разговоров и принадлежит своему проекту. Пути считай от этого корня.");
}

TEST_F(ProjectControlTest, TheOpenProjectAnswersAtOnceWithoutACardOrAMessage) {
  settle(state.setProjectRoot(site));
  // Drops whatever setting the root may have logged, so the check at the end covers the open call
  // alone.
  journal.clear();
  const base::Json answer = settle(handle(*control, "open", openArgs(site)));
  EXPECT_TRUE(cards.empty());
  EXPECT_EQ(answer["root"], site);
  EXPECT_EQ(answer["alreadyOpen"], true);
  // Depends on base::Json keeping keys in the order they were added; sorted keys would put
  // alreadyOpen first.
  EXPECT_EQ(answer.items().begin().key(), "root");
  EXPECT_TRUE(journal.empty());
}

TEST_F(ProjectControlTest, BadArgumentsAreAnsweredWithTheirExactErrors) {
  // Each case is matched by position with a text in expected, and the loop below runs over this
  // array, so both have to grow together. The third path names the manifest SetUp wrote: it exists
  // but is a file. The names and ids made of spaces are trimmed to nothing and so count as
  // missing.
  const std::pair<std::string, std::string> cases[] = {
      {"open", R"({})"},
      {"open", R"({"path": "relative/x"})"},
      {"open", R"({"path": ")" + site + R"(/project.json"})"},
      {"create_project", R"({"name": "Shop"})"},
      {"create_project", R"({"template": "blank", "name": "  "})"},
      {"create_project", R"({"template": "blank", "name": 7})"},
      {"create_project", R"({"template": "blank", "name": "Shop", "plan": ["x"]})"},
      {"download_project", R"({"remoteProjectId": " "})"},
      {"download_project", R"({"remoteProjectId": "p_9"})"},
  };
  const std::string expected[] = {
      "path is required",
      "path must be absolute",
      "not a directory: " + site + "/project.json",
      "template is required",
      "name is required",
      "name must be a text",
      "plan must be a text",
      "remoteProjectId is required",
      "no cloud project with id p_9 — call tovik_find_projects again",
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(call(cases[i].first, cases[i].second), (base::Json{{"error", expected[i]}})) << cases[i].second;
  // None of the refused calls may put up a card: the arguments are checked before the person is
  // asked.
  EXPECT_TRUE(cards.empty());
  // Uses valid arguments, so the folder is the one thing left that can fail.
  projectsWritable = false;
  EXPECT_EQ(call("create_project", R"({"template": "blank", "name": "Shop"})"),
            (base::Json{{"error", "cannot create project: projects directory is not writable"}}));
}

TEST_F(ProjectControlTest, CreationsWaitOneAtATimeAndApprovedOnesLandInTheFirstFreeFolders) {
  const base::Json asked =
      call("create_project", R"({"template": " blank ", "name": " Shop ", "plan": "## Tasks"})");
  EXPECT_EQ(asked["consent"], "pending");
  ASSERT_EQ(cards.size(), 1u);
  // The folder is the lower-case form of the name inside the projects folder, and it is settled
  // before the person answers, so the card can show it.
  EXPECT_EQ(cards[0].path, projects + "/shop");
  EXPECT_EQ(cards[0].name, "Shop");
  // This is the template's id with the spaces trimmed off, not its display name Blank.
  EXPECT_EQ(cards[0].templateName, "blank");
  EXPECT_FALSE(base::pathExists(projects + "/shop")) << "planned before the person answered";
  // One card at a time: the second request is refused outright and not queued. The next card
  // collected below is the second one, which shows that this call added none.
  EXPECT_EQ(
      call("create_project", R"({"template": "blank", "name": "Shop"})"),
      (base::Json{{"error", "A consent card is already on screen — the person has not answered it yet."}}));

  settle(gate->decide(cards[0].id, true));
  // The line ends in plan because a plan was given and has no open flag; the finished folder goes
  // to handOverCreated instead.
  EXPECT_EQ(scaffolded, std::vector<std::string>{"Shop blank " + projects + "/shop plan"});
  EXPECT_EQ(handedOver, std::vector<std::string>{"Shop " + projects + "/shop"});

  (void)call("create_project", R"({"template": "blank", "name": "Shop"})");
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[1].path, projects + "/shop_2");
  settle(gate->decide(cards[1].id, false));
  // A refused creation leaves no folder behind, even though its path was already chosen for the
  // card.
  EXPECT_FALSE(base::pathExists(projects + "/shop_2"));
  EXPECT_EQ(scaffolded.size(), 1u);
  // The Russian outcome says that the person refused to create the project and that the agent
  // should ask what to do instead of calling the tool again unprompted.
  EXPECT_EQ(outcomes.back(),
            "Человек отказался создавать проект в `" + projects +
                "/shop_2`. Спроси, что делать вместо этого, и не вызывай tovik_create_project "
                "снова без его слов.");
}

TEST_F(ProjectControlTest, AScaffoldingThatFailsAfterApprovalReachesTheAgentOnceAndHandsNothingOver) {
  (void)call("create_project", R"({"template": "missing", "name": "Shop"})");
  ASSERT_EQ(cards.size(), 1u);
  // The decision itself settles without an error; the scaffolding's exception has to end up as a
  // message to the agent.
  settle(gate->decide(cards[0].id, true));
  EXPECT_TRUE(handedOver.empty());
  // Comparing the whole vector also proves that the message is sent once. It says in Russian that
  // creating the folder failed, gives the reason, and asks the agent to tell the person in one
  // line and offer another way.
  EXPECT_EQ(outcomes,
            std::vector<std::string>{"Создать `" + projects +
                                     "/shop` не удалось: cannot create project: no template missing. Скажи "
                                     "это человеку одной строкой и предложи другой путь."});
  // The failed request no longer holds the gate, so another card can be asked for.
  EXPECT_FALSE(gate->pendingId());
}

TEST_F(ProjectControlTest, ACloudProjectDownloadsIntoAFreeFolderOfItsSlugOnlyOnceApproved) {
  // Each entry is an id, a name and an optional slug.
  cloud = {{"p_1", "Coffee Shop", "coffee"}, {"p_2", "Blog", std::nullopt}};
  base::makeDirectories(projects + "/coffee");
  (void)call("download_project", R"({"remoteProjectId": " p_1 "})");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].act, "download");
  // The slug coffee is preferred over the name Coffee Shop, and since that folder was made above,
  // the next free one is coffee_2.
  EXPECT_EQ(cards[0].path, projects + "/coffee_2");
  EXPECT_EQ(cards[0].name, "Coffee Shop");
  EXPECT_TRUE(downloaded.empty());
  settle(gate->decide(cards[0].id, true));
  EXPECT_EQ(downloaded, std::vector<std::string>{"p_1 " + projects + "/coffee_2"});

  // A name from the cloud never leads out of the projects folder.
  cloud = {{"p_3", "../../Evil Site", std::nullopt}, {"p_4", "..", std::string("")}};
  (void)call("download_project", R"({"remoteProjectId": "p_3"})");
  ASSERT_EQ(cards.size(), 2u);
  // With no slug the folder comes from the name: the dots and slashes disappear, and "../../Evil
  // Site" becomes evil_site directly under the projects folder.
  EXPECT_EQ(cards[1].path, projects + "/evil_site");
  // Takes the unanswered card away; while it was pending, the next request would be refused.
  gate->abandon();
  (void)call("download_project", R"({"remoteProjectId": "p_4"})");
  ASSERT_EQ(cards.size(), 3u);
  // A name of two dots and an empty slug leave nothing to build a folder from, so the fixed name
  // app is used.
  EXPECT_EQ(cards[2].path, projects + "/app");
}

TEST_F(ProjectControlTest, TemplatesAndTheMachinesProjectsAreListedAsRows) {
  // Comparing the dumped text fixes the order of the keys as well as their values.
  EXPECT_EQ(call("list_templates").dump(),
            R"({"templates":[{"id":"blank","name":"Blank","description":"Nothing yet","tags":["start"]}]})");
  project(projects + "/shop_app",
          R"({"title": "Shop App", "configurations": [{"name": "a", "target": "web", "kind": "website"}]})");
  project(projects + "/shopping", R"({"title": "Shopping"})");
  // Every entry of the index, refreshed first: the recent project and the two in the projects folder.
  const base::Json all = call("find_projects", R"({"query": 5})");
  EXPECT_EQ(all["projects"].size(), 3u);
  // The query is split into words, case is ignored and every word has to match. Shop App has both
  // shop and app, while Shopping has only the first.
  const base::Json found = call("find_projects", R"({"query": "shop, APP"})");
  ASSERT_EQ(found["projects"].size(), 1u);
  const base::Json& row = found["projects"][0];
  std::vector<std::string> keys;
  for (const auto& item : row.items()) keys.push_back(item.key());
  // The keys gitRemote and remoteProjectId are missing because this local project has neither,
  // while domains is listed even without a value to check.
  EXPECT_EQ(keys, (std::vector<std::string>{"label", "folder", "path", "kinds", "domains", "state"}));
  EXPECT_EQ(row["label"], "Shop App");
  EXPECT_EQ(row["path"], projects + "/shop_app");
  EXPECT_EQ(row["kinds"], base::Json::array({"website"}));
  EXPECT_EQ(row["state"], "local");
}

TEST_F(ProjectControlTest, MacrosOfTheEntryAndItsImportsAreListedOnceAndOnlyFromInsideTheProject) {
  EXPECT_EQ(call("list_macros").dump(), R"({"root":null})");
  base::makeDirectories(site + "/tovik");
  // The entry declares Card and Plain and imports two files, one beside it and one that climbs out
  // of the project.
  base::writeFileAtomically(
      site + "/tovik/main.tovik",
      "import parts\nimport ../../outside\n\n@Card title: \"T\" subtitle: \"S\"\n  Text title\n\n"
      "@Plain\n  Text \"x\"\n\nColumn\n  Text \"hi\"\n");
  // Declares a second Card with another parameter, to show which of the two is listed.
  base::writeFileAtomically(site + "/tovik/parts.tovik",
                            "@Card other: 1\n  Text other\n\n@Badge label: \"L\"\n  Text label\n");
  // The import ../../outside, taken from site/tovik, leads to exactly this file. Secret is
  // therefore left out because of where the file lies, not because the import finds nothing.
  base::writeFileAtomically(home.file("outside.tovik"), "@Secret key: 1\n  Text key\n");
  // The sources are on disk before the root is set and the service reloaded, so the listing works
  // on the finished files.
  settle(state.setProjectRoot(site));
  settle(service.reload());
  const base::Json listed = call("list_macros");
  EXPECT_EQ(listed["root"], site);
  EXPECT_EQ(listed["entry"], "tovik/main.tovik");
  // The rows are in name order, so the imported Badge comes before the entry's own macros. Card
  // appears once, with the entry's title and subtitle and not the import's other. Usage is a
  // dollar sign, the name, and each parameter followed by a colon.
  EXPECT_EQ(
      listed["macros"].dump(),
      R"([{"name":"Badge","params":["label"],"source":"imported","usage":"$Badge label:"},)"
      R"({"name":"Card","params":["title","subtitle"],"source":"own","usage":"$Card title: subtitle:"},)"
      R"({"name":"Plain","params":[],"source":"own","usage":"$Plain"}])");
}

}  // namespace project_control_test

// The approved download itself: a fresh folder, the transfer row, trust and the opening.
namespace cloud_project_download_test {

// Runs downloadCloudProject with callbacks that mostly write a line to the journal instead of
// doing the work; only the projects folder is really made. The fields revision, throws and
// projectsFolder decide which step fails.
class CloudProjectDownloadTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"cloud-download"};
  std::string projects = home.file("Projects");
  platform::Transfers transfers;
  std::optional<platform::RevisionManifest> revision =
      platform::RevisionManifest{"r1", {{"project.json", "aa"}, {"main.tovik", "bb"}}, 3};
  bool throws = false;
  bool projectsFolder = true;
  std::vector<std::string> journal;
  std::vector<std::string> phases;

  CloudProjectDownloadWiring wiring() {
    CloudProjectDownloadWiring wiring;
    wiring.writeRevision = [this](std::string folder, CloudProjectLink link,
                                  EditorPlatformSyncService::Progress progress,
                                  std::function<void()> finishing) {
      journal.push_back("write " + folder + " " + link.projectId + " " + link.orgId.value_or("-"));
      progress(1, 2);
      phases.push_back(platform::transferPhaseName(transfers.progressOf(link.projectId)->phase));
      finishing();
      phases.push_back(platform::transferPhaseName(transfers.progressOf(link.projectId)->phase));
      // Thrown straight from the callback, before a future exists, so the download has to turn it
      // into a failure of its own future.
      if (throws) throw std::runtime_error("disk full");
      return base::makeReadyFuture(revision);
    };
    wiring.transfers = [this]() -> platform::Transfers& { return transfers; };
    wiring.ensureProjectsFolder = [this] {
      if (projectsFolder) base::makeDirectories(projects);
      return base::makeReadyFuture(projectsFolder ? std::optional(projects) : std::nullopt);
    };
    wiring.vouch = [this](const std::string& folder, const std::vector<std::string>& files) {
      // Records the number of files vouched for, which can be compared with the files in the
      // revision.
      journal.push_back("vouch " + folder + " " + std::to_string(files.size()));
    };
    wiring.open = [this](std::string folder, ProjectOpenOrigin origin) {
      journal.push_back("open " + folder + (origin == ProjectOpenOrigin::agent ? " agent" : " person"));
    };
    return wiring;
  }
  // The wanted folder name is fixed to shop, so the expected paths below follow from whether that
  // folder is already there.
  base::Future<bool> download(CloudProjectLink link) {
    return downloadCloudProject(wiring(), std::move(link), "shop", ProjectOpenOrigin::agent);
  }
};

TEST_F(CloudProjectDownloadTest, ARevisionLandsInTheFirstFreeFolderIsTrustedAndOpensAndItsRowEnds) {
  base::makeDirectories(projects + "/shop");
  base::Future<bool> done = download({"p_1", "org_1", "Shop", "shop", std::nullopt});
  loop.runUntilIdle();
  ASSERT_TRUE(done.isReady());
  EXPECT_TRUE(done.get());
  const std::string folder = projects + "/shop_2";
  // The order counts: files are written first, then vouched for, and the project is opened last.
  // The 2 is the number of files in the fixture's revision.
  EXPECT_EQ(journal, (std::vector<std::string>{"write " + folder + " p_1 org_1", "vouch " + folder + " 2",
                                               "open " + folder + " agent"}));
  // Both phases are sampled from inside the write, one after a progress report and one after the
  // finishing callback.
  EXPECT_EQ(phases, (std::vector<std::string>{"running", "finishing"}));
  EXPECT_FALSE(transfers.progressOf("p_1")) << "a finished download leaves no row";
}

TEST_F(CloudProjectDownloadTest, WhatCannotBeDownloadedOpensNothing) {
  // The row field is the phase name expected under p_1 when the download has ended, or nothing
  // where no row may be left.
  struct Case {
    const char* name;
    CloudProjectLink link;
    bool projectsFolder, revision, throws;
    std::optional<std::string> row;
  };
  const std::vector<Case> cases = {
      {"no organisation", {"p_1", std::nullopt}, true, true, false, std::nullopt},
      {"no cloud id", {"", "org_1"}, true, true, false, std::nullopt},
      {"no projects folder", {"p_1", "org_1"}, false, true, false, "failed"},
      {"no revision", {"p_1", "org_1"}, true, false, false, "failed"},
      {"a disk error", {"p_1", "org_1"}, true, true, true, "failed"},
  };
  for (const Case& each : cases) {
    journal.clear();
    projectsFolder = each.projectsFolder;
    throws = each.throws;
    // The revision stays cleared for the cases that follow. The disk error comes after it and is
    // not affected, since it throws before the revision is returned.
    if (!each.revision) revision.reset();
    platform::Transfers fresh;
    base::Future<bool> done = downloadCloudProject(
        [&] {
          CloudProjectDownloadWiring kept = wiring();
          kept.transfers = [&fresh]() -> platform::Transfers& { return fresh; };
          return kept;
        }(),
        each.link, "shop", ProjectOpenOrigin::agent);
    loop.runUntilIdle();
    ASSERT_TRUE(done.isReady()) << each.name;
    // A thrown error comes out of the future's get, while the other cases end normally with false.
    if (each.throws)
      EXPECT_THROW(done.get(), std::runtime_error) << each.name;
    else
      EXPECT_FALSE(done.get()) << each.name;
    const std::optional<platform::TransferProgress> row = fresh.progressOf("p_1");
    EXPECT_EQ(row ? std::optional<std::string>(platform::transferPhaseName(row->phase)) : std::nullopt,
              each.row)
        << each.name;
    if (row) {
      // Only the thrown error puts text into the row; a missing folder or revision marks it failed
      // with an empty message.
      EXPECT_EQ(row->error, each.throws ? "disk full" : "") << each.name << ": the row says why";
    }
    EXPECT_FALSE(base::statPath(projects + "/shop", base::FollowLinks::no)) << each.name << ": no empty folder stays";
    // Other lines are allowed, because some cases fail after the write has begun; only a line that
    // starts with open is ruled out.
    for (const std::string& line : journal)
      EXPECT_EQ(line.rfind("open ", 0), std::string::npos) << each.name << ": " << line;
  }
}

}  // namespace cloud_project_download_test
}  // namespace tovik::editor
