// The tool server over a fixture project, for the protocol client's checks: the registry with
// its studio answered from a JSON script, served on a loopback port. Prints one JSON line
// {"port", "token", "url"} once it listens, then serves until its standard input closes.
//
//   mcp_test_server --project DIR [--script FILE] [--port N] [--staging DIR] [--docs DIR]
//
// The script maps a slot ("project", "git", "brandKit", "tokens") to answers by operation:
// {"git": {"status": {...}}, "tokens": {...}}. An operation the script leaves out answers nothing;
// a slot the script leaves out stays empty.

#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "agent_tools/mcp/embedded_mcp_server.h"
#include "agent_tools/mcp/knowledge_tool_registry.h"
#include "agent_tools/mcp/project_documentation.h"
#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/mcp/tool_set.h"
#include "agent_tools/tests/fake_live_studio.h"
#include "agent_tools/tests/scripted_brand_kit_control.h"
#include "agent_tools/tests/scripted_git_control.h"
#include "agent_tools/tests/scripted_studio_projects.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fd_watch.h"

namespace {

// A typed part's answers by operation; an operation left out or null answers nothing.
std::function<std::optional<base::Json>(const std::string&)> scriptedAnswers(base::Json answers) {
  return [answers](const std::string& op) -> std::optional<base::Json> {
    if (!answers.contains(op) || answers[op].is_null()) return std::nullopt;
    return answers[op];
  };
}

std::vector<std::string> scriptedTexts(const base::Json& part, const char* key) {
  std::vector<std::string> texts;
  if (part.contains(key))
    for (const base::Json& text : part[key]) texts.push_back(text.get<std::string>());
  return texts;
}

// {"theme": {"mode", "modes", "tokens": {name: value}, "provenance": {name: source}},
//  "strings": {"locale", "locales", "keys"}}, each part optional.
tovik::agent_tools::DesignCatalog scriptedCatalog(const base::Json& script) {
  tovik::agent_tools::DesignCatalog catalog;
  if (script.contains("theme")) {
    const base::Json& theme = script["theme"];
    tovik::agent_tools::DesignTheme& shown = catalog.theme.emplace();
    shown.mode = theme.value("mode", "");
    shown.modes = scriptedTexts(theme, "modes");
    const base::Json sources = theme.value("provenance", base::Json::object());
    // Held here: a range over a temporary's items would outlive the temporary.
    const base::Json tokens = theme.value("tokens", base::Json::object());
    for (const auto& [name, value] : tokens.items()) {
      tovik::agent_tools::DesignToken& token = shown.tokens.emplace_back();
      token.name = name;
      token.value = value.get<std::string>();
      if (sources.contains(name)) token.source = sources[name].get<std::string>();
    }
  }
  if (script.contains("strings")) {
    const base::Json& strings = script["strings"];
    catalog.strings = tovik::agent_tools::DesignStrings{
        strings.value("locale", ""), scriptedTexts(strings, "locales"), scriptedTexts(strings, "keys")};
  }
  return catalog;
}

base::Future<void> serve(tovik::agent_tools::EmbeddedMcpServer& server,
                        std::shared_ptr<tovik::agent_tools::McpToolSet> tools, int port, int& code) {
  // survives-wait(server, code): main's own locals, kept until its loop has ended
  try {
    co_await server.start(std::move(tools), port);
    base::Json ready{{"port", *server.port()}, {"token", server.token()}, {"url", *server.sseUrl()}};
    std::cout << base::writeCompactJson(ready) << std::endl;
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << std::endl;
    code = 1;
    base::EventLoop::current().stop();
  }
}

std::string option(int argc, char** argv, const std::string& name, std::string fallback = {}) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] == name) return argv[i + 1];
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string project = option(argc, argv, "--project");
  if (project.empty()) {
    std::cerr << "usage: mcp_test_server --project DIR [--script FILE] [--port N] [--staging DIR]\n";
    return 2;
  }
  const std::string scriptPath = option(argc, argv, "--script");
  const base::Json script = scriptPath.empty() ? base::Json::object() : base::parseJson(base::readTextFile(scriptPath));

  base::EventLoop loop;
  auto registry = std::make_shared<tovik::agent_tools::ToolRegistry>(base::absolutePath(project));
  tovik::agent_tools::testing::FakeLiveStudio slots;
  registry->setStudio(&slots);
  std::optional<tovik::agent_tools::testing::ScriptedStudioProjects> projects;
  if (script.contains("project")) slots.projectControl = &projects.emplace(scriptedAnswers(script["project"]));
  std::optional<tovik::agent_tools::testing::ScriptedGitControl> git;
  if (script.contains("git")) slots.gitControl = &git.emplace(scriptedAnswers(script["git"]));
  std::optional<tovik::agent_tools::testing::ScriptedBrandKitControl> brandKits;
  if (script.contains("brandKit")) slots.brandKitControl = &brandKits.emplace(scriptedAnswers(script["brandKit"]));
  if (script.contains("tokens")) {
    const tovik::agent_tools::DesignCatalog catalog = scriptedCatalog(script["tokens"]);
    slots.tokensHandler = [catalog] { return base::makeReadyFuture(catalog); };
  }
  registry->setStagingFolder(option(argc, argv, "--staging"));
  const std::string docs = option(argc, argv, "--docs");
  auto knowledge = std::make_shared<tovik::agent_tools::KnowledgeToolRegistry>(
      [docs] { return base::makeReadyFuture(tovik::agent_tools::markdownFolderCorpus(docs)); });
  auto served = std::make_shared<tovik::agent_tools::CompositeToolSet>(
      std::vector<std::shared_ptr<tovik::agent_tools::McpToolSet>>{registry, knowledge});

  tovik::agent_tools::EmbeddedMcpServer server("localhost");
  int code = 0;
  base::Future<void> serving = serve(server, served, std::stoi(option(argc, argv, "--port", "0")), code);
  // The parent ends the server by closing its end of the pipe.
  base::FdWatch input(STDIN_FILENO, base::IoEvent::readable, [&] {
    char byte;
    if (::read(STDIN_FILENO, &byte, 1) <= 0) loop.stop();
  });
  loop.run();
  (void)server.stop();
  return code;
}
