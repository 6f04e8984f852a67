// The chat panel's figures, measured through the panel's own runtime:
// - one frame of the panel while a delta streams into the newest of 200 messages, ten deltas
//   apart as at 100 deltas a second (goal: at most 8 ms headless);
// - the rows of 1,000 messages as "studio.state" reports them (goal: at most 20 ms);
// - gathering a message's editor context from answering sources (goal: at most 100 ms);
// - one frame of the panel while a reply of 200 lines with code blocks and formulas streams into
//   the newest message, twenty deltas apart as at 50 deltas a second (goal: at most 8 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "agent_chat/chat_panel_widget.h"
#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/controllers/chat_panel_runtime.h"
#include "agent_chat/tests/chat_test_backend.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/chat/chat_composer_data_builder.h"
#include "editor/core/chat/chat_status_data_builder.h"
#include "editor/core/chrome/chrome_asset_loader.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "render/register/tovik_register.h"

namespace tovik::agent_chat {
namespace {

using agents::AgentChatMessage;
using agents::AgentMessageRole;

// The panel's services with its interface documents read as the studio reads them: by the
// chrome loader, from the content bundle installed beside the program, with the studio's data
// builders that the composer reads.
ChatPanelServices shippedServices() {
  render::TovikRegister::defaultRegister().addAllBuilders(
      {std::make_shared<editor::ChatComposerDataBuilder>(), std::make_shared<editor::ChatStatusDataBuilder>()});
  auto chrome = std::make_shared<editor::ChromeAssetLoader>(
      [](const std::string&) { return base::makeReadyFuture(editor::ChromeBytes()); });
  ChatPanelServices services;
  services.markup = [chrome](const std::string& name) { return chrome->loadMarkup(name); };
  return services;
}

// A conversation of user questions and agent answers, each answer with a finished tool call.
std::shared_ptr<testing::ChatTestBackend> conversation(std::vector<std::string>& journal, int count) {
  auto agent = std::make_shared<testing::ChatTestBackend>("deepseek", journal);
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(i);
    if (i % 2 == 0) {
      agent->conversation.push_back(std::make_shared<AgentChatMessage>("u" + id, AgentMessageRole::user,
                                                                       "Make the title bigger " + id));
      continue;
    }
    auto input =
        std::make_shared<const base::Json>(base::Json{{"file_path", "tovik/screen_" + id + ".tovik"}});
    auto call = std::make_shared<agents::AgentToolUseBlock>(
        "tool-" + id, id, "tovik_read_file", input, agents::AgentToolStatus::success,
        std::make_shared<agents::AgentToolResultBlock>("res-" + id, "ok", false));
    AgentChatMessage::Options options;
    options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
        {call, std::make_shared<agents::AgentTextBlock>("t" + id, "The title is **bigger** now.", false)});
    agent->conversation.push_back(std::make_shared<AgentChatMessage>("a" + id, AgentMessageRole::agent,
                                                                     "The title is bigger now.", options));
  }
  agent->publish();
  return agent;
}

void BM_RowsOfAThousandMessages(benchmark::State& state) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::vector<std::string> journal;
  auto agent = conversation(journal, 1000);
  auto chat = std::make_shared<ChatPanelController>(agent, nullptr, nullptr);
  auto runtime = std::make_shared<ChatPanelRuntime>(chat, ChatPanelServices{});
  runtime->start();
  loop.runUntilIdle();
  for (auto _ : state) {
    base::Json report = runtime->stateReport();
    benchmark::DoNotOptimize(report);
  }
  state.counters["rows"] = static_cast<double>(runtime->stateReport()["rows"].size());
  chat->dispose();
}
BENCHMARK(BM_RowsOfAThousandMessages)->Unit(benchmark::kMillisecond);

void BM_FrameWhileTheNewestOf200Streams(benchmark::State& state) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{480, 800}};
  std::vector<std::string> journal;
  auto agent = conversation(journal, 199);
  agent->streamer.begin("newest");
  auto chat = std::make_shared<ChatPanelController>(agent, nullptr, nullptr);
  auto runtime = std::make_shared<ChatPanelRuntime>(chat, shippedServices());
  runtime->start();
  // Busy, as every agent says it is while its answer streams.
  agent->setPhase("Working…");
  host.render(quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(),
                                                std::make_shared<ChatPanelWidget>(chat, runtime)));
  loop.runUntilIdle();
  host.pump();
  int delta = 0;
  for (auto _ : state) {
    agent->streamer.appendText("newest-text", "word " + std::to_string(++delta) + " ");
    loop.runUntilIdle();
    clock.advance(std::chrono::milliseconds(10));
    host.pump();
  }
  state.counters["deltas"] = delta;
  chat->dispose();
}
BENCHMARK(BM_FrameWhileTheNewestOf200Streams)->Unit(benchmark::kMillisecond);

// Two hundred lines of an answer: prose with inline formulas, a display formula and a fenced
// code block every twenty lines.
std::string longReply() {
  std::string text;
  for (int line = 0; line < 200; ++line) {
    if (line % 20 == 5) {
      text += "```tovik\nText \"Line " + std::to_string(line) + "\" size: 24\n```\n";
      line += 2;
    } else if (line % 20 == 12) {
      text += "$$w_{" + std::to_string(line) + "} = \\frac{x_1 + x_2}{2}$$\n";
    } else {
      text += "Line " + std::to_string(line) + " keeps $a^2 + b^2 = c^2$ in **mind**.\n";
    }
  }
  return text;
}

void BM_FrameWhileAReplyWithCodeAndFormulasStreams(benchmark::State& state) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{480, 800}};
  std::vector<std::string> journal;
  auto agent = conversation(journal, 20);
  agent->streamer.begin("newest");
  agent->streamer.appendText("newest-text", longReply());
  auto chat = std::make_shared<ChatPanelController>(agent, nullptr, nullptr);
  auto runtime = std::make_shared<ChatPanelRuntime>(chat, shippedServices());
  runtime->start();
  // Busy, as every agent says it is while its answer streams.
  agent->setPhase("Working…");
  host.render(quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(),
                                                std::make_shared<ChatPanelWidget>(chat, runtime)));
  loop.runUntilIdle();
  host.pump();
  int delta = 0;
  for (auto _ : state) {
    agent->streamer.appendText("newest-text", " word" + std::to_string(++delta));
    loop.runUntilIdle();
    clock.advance(std::chrono::milliseconds(20));
    host.pump();
  }
  state.counters["deltas"] = delta;
  chat->dispose();
}
BENCHMARK(BM_FrameWhileAReplyWithCodeAndFormulasStreams)->Unit(benchmark::kMillisecond);

void BM_ContextGathering(benchmark::State& state) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::string selection;
  for (int line = 0; line < 400; ++line) selection += "  Text(\"line " + std::to_string(line) + "\")\n";
  std::vector<std::string> diagnostics;
  for (int i = 0; i < 21; ++i)
    diagnostics.push_back("tovik/main.tovik:" + std::to_string(i) + " unknown element");
  ChatPanelServices services;
  services.context.readsParts = true;
  services.context.previewPick = [] {
    return base::makeReadyFuture(
        std::optional<agent_tools::PreviewPick>(agent_tools::PreviewPick{"Title", "tovik/main.tovik", 7, std::nullopt}));
  };
  services.context.codeEditor = [selection]() -> std::optional<agent_tools::ActiveCodeSpot> {
    return agent_tools::ActiveCodeSpot{"tovik/main.tovik", agent_tools::CodeSelectionSpan{1, 0, 400, 0, selection}};
  };
  services.context.previewState = []() -> std::optional<agent_tools::PreviewStateReport> {
    agent_tools::PreviewStateReport state;
    state.source = "tovik/main.tovik";
    state.preset = "iPhone SE";
    state.errors = {"bad colour"};
    return state;
  };
  services.context.previewSource = []() -> std::optional<agent_tools::PreviewShownSource> {
    return agent_tools::PreviewShownSource{"tovik/main.tovik", "iPhone SE", false};
  };
  services.context.diagnostics = [diagnostics] { return diagnostics; };
  services.context.locale = [] { return std::string("en"); };
  std::vector<std::string> journal;
  auto agent = std::make_shared<testing::ChatTestBackend>("deepseek", journal);
  auto chat = std::make_shared<ChatPanelController>(agent, nullptr, nullptr);
  auto runtime = std::make_shared<ChatPanelRuntime>(chat, services);
  runtime->start();
  loop.runUntilIdle();
  for (auto _ : state) {
    base::Future<void> refresh = runtime->refreshContext();
    loop.runUntilIdle();
    refresh.get();
    benchmark::DoNotOptimize(runtime->lastContext());
  }
  state.counters["chips"] = static_cast<double>(chat->contextChips().size());
  chat->dispose();
}
BENCHMARK(BM_ContextGathering)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::agent_chat
