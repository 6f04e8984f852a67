/*
 * Drives a project switch end to end against a scripted agent that records what it was asked and
 * told. Arming comes first and may ask the agent to carry its conversation; finishing then takes
 * that answer and picks between a system turn with a visible note, an ordinary message, or
 * silence. The agent's own lists hold the carried path, and the shared journal holds ordinary
 * messages. The last test copies real files between two temporary folders.
 */
#include "editor/services/project_handoff.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/tests/scripted_backend.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace tovik::editor {
namespace project_handoff_test {

// A back end that carries its conversation as told and notes the studio's turns and log lines.
class CarryingAgent : public agents::testing::ScriptedBackend {
 public:
  using ScriptedBackend::ScriptedBackend;
  // The answer given to each handoff request; false unless a test sets it, so the carried path has
  // to be asked for.
  bool carries = false;
  std::vector<std::string> asked;
  std::vector<std::string> turns;
  std::vector<std::string> uiLog;

  base::Future<bool> beginProjectHandoff(const std::string& path) override {
    asked.push_back(path);
    return base::makeReadyFuture(carries);
  }
  // Text and note are joined into one string so that a test can check the agent's half with
  // starts_with and the chat's half with ends_with. A turn without a note still ends in " | ".
  base::Future<void> sendSystemTurn(const std::string& text,
                                    const std::optional<std::string>& note) override {
    turns.push_back(text + " | " + note.value_or(""));
    return base::makeReadyFuture();
  }
  void logUiAction(const std::string& category, const std::string& message) override {
    uiLog.push_back(category + ": " + message);
  }
};

class ProjectHandoffTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  // Declared before the agent, whose initializer takes it, so it is built first and destroyed
  // after the fixture's own pointer to the agent.
  std::vector<std::string> journal;
  std::vector<std::string> printed;
  std::shared_ptr<CarryingAgent> agent = std::make_shared<CarryingAgent>("deepseek", journal);
  HandoffPrint print = [this](const std::string& line) { printed.push_back(line); };

  // Arms and finishes with the same origin and path, then waits for the result: true when the
  // conversation was carried.
  bool finish(ProjectHandoffKind kind, ProjectOpenOrigin origin,
              std::optional<std::string> name = std::nullopt) {
    base::Future<bool> carried = armProjectHandoff(agent, "/p/shop", origin);
    return base::waitFor(
        finishProjectHandoff(agent, std::move(carried), kind, std::move(name), origin, "/p/shop", print));
  }
};

TEST_F(ProjectHandoffTest, ACarriedConversationGetsATurnOfItsOwnWithTheNoteTheChatShows) {
  agent->carries = true;
  EXPECT_TRUE(finish(ProjectHandoffKind::created, ProjectOpenOrigin::agent, "Кофейня"));
  EXPECT_EQ(agent->asked, std::vector<std::string>{"/p/shop"});
  // Fatal on purpose: the lines below index turns[0].
  ASSERT_EQ(agent->turns.size(), 1u);
  EXPECT_TRUE(
      agent->turns[0].starts_with("Рабочий каталог сменился: теперь это /p/shop. Все пути — от него;"));
  EXPECT_TRUE(agent->turns[0].ends_with(" | Проект «Кофейня» создан и открыт. Продолжаем здесь."));
  EXPECT_EQ(agent->uiLog, std::vector<std::string>{"generation: conversation carried into /p/shop"});
  // Emptied so that turns[0] is the turn of the next handoff.
  agent->turns.clear();
  // An empty name reads like no name: the note drops the «» quotes instead of showing them empty.
  EXPECT_TRUE(finish(ProjectHandoffKind::created, ProjectOpenOrigin::agent, ""));
  EXPECT_TRUE(agent->turns[0].ends_with(" | Проект создан и открыт. Продолжаем здесь."));
  agent->turns.clear();
  EXPECT_TRUE(finish(ProjectHandoffKind::opened, ProjectOpenOrigin::agent));
  EXPECT_TRUE(agent->turns[0].ends_with(" | Проект открыт. Продолжаем здесь."));
}

TEST_F(ProjectHandoffTest, WithoutACarryTheAgentHearsAFreshStartOrTheNudgeAndAPersonsOpenSendsNothing) {
  EXPECT_FALSE(finish(ProjectHandoffKind::opened, ProjectOpenOrigin::person));
  EXPECT_TRUE(agent->asked.empty()) << "a person's switch arms nothing";
  EXPECT_TRUE(journal.empty());

  // Same call, but started by the agent: with no carry it gets an ordinary message through the
  // journal, not a system turn.
  EXPECT_FALSE(finish(ProjectHandoffKind::opened, ProjectOpenOrigin::agent));
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_TRUE(
      journal[0].starts_with("deepseek: send Осмотрись в открытом проекте (/p/shop) и спроси человека"));

  EXPECT_FALSE(base::waitFor(handOffToProject(
      agent, std::string("Shop"), [] { return base::makeReadyFuture(); }, "/p/shop", print)));
  // The journal was not cleared, so the earlier message is entry 0 and this one is entry 1.
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[1],
            "deepseek: send Проект создан и открыт. Реализуй согласованный план (см. PLAN.md) в этом "
            "проекте, опираясь на TOVIK-скиллы и MCP-инструменты (tovik_analyze после правок).");
  // With no agent the result is false even though the carry future says true.
  EXPECT_FALSE(
      base::waitFor(finishProjectHandoff(nullptr, base::makeReadyFuture(true), ProjectHandoffKind::opened,
                                         std::nullopt, ProjectOpenOrigin::agent, "/p", print)));
}

TEST(CarryHomeArtifacts, CopiesTheConversationsFilesWithoutOverwritingTheProjects) {
  base::EventLoop loop;
  base::TempDir home{"handoff-home"};
  base::TempDir project{"handoff-project"};
  // Four files lie in artifact folders, one of them a level deeper, and notes.txt lies outside
  // them. Each file's content names its own path, so a copy can be told from the project's file.
  for (const char* file : {".tovik/attachments/brief.pdf", ".tovik/generations/2025-01-01T00-00-00/01.png",
                           "data/images/logo.png", "data/images/icons/star.svg", "notes.txt"}) {
    base::makeDirectories(base::parentPath(home.file(file)));
    base::writeFileAtomically(home.file(file), std::string("home ") + file);
  }
  // Sets up the clash: the project already has data/images and a logo.png of its own before the
  // copy starts.
  base::makeDirectories(project.file("data/images"));
  base::writeFileAtomically(project.file("data/images/logo.png"), "the project's logo");
  std::vector<std::string> printed;
  base::waitFor(carryHomeArtifacts(home.path(), project.path(),
                                   [&](const std::string& line) { printed.push_back(line); }));
  EXPECT_EQ(base::readFile(project.file("data/images/logo.png")), "the project's logo");
  // An existing data/images does not stop the copy: the clash is settled per file, so the nested
  // icon still arrives beside the kept logo.
  EXPECT_EQ(base::readFile(project.file("data/images/icons/star.svg")), "home data/images/icons/star.svg");
  EXPECT_EQ(base::readFile(project.file(".tovik/attachments/brief.pdf")),
            "home .tovik/attachments/brief.pdf");
  EXPECT_TRUE(base::isFile(project.file(".tovik/generations/2025-01-01T00-00-00/01.png")));
  EXPECT_FALSE(base::pathExists(project.file("notes.txt"))) << "only the artifact folders travel";
  EXPECT_TRUE(base::isFile(home.file("data/images/logo.png"))) << "copied, not moved";
  // Keeping the project's logo is a normal outcome and prints no line.
  EXPECT_TRUE(printed.empty());
}

}  // namespace project_handoff_test
}  // namespace tovik::editor
