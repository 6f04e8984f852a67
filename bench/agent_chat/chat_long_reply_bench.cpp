// Replies and cards that used to take seconds or lose their end, measured through the chat panel
// as the studio shows a finished message (its message document, read by the chrome loader):
// - a reply holding a code block of 11,000 lines, from its arrival to the frame that shows it
//   (goal: at most 100 ms), beside the same code laid out as one selectable paragraph, as the
//   code block drew it before;
// - a reply that is one paragraph of 1 MB (goal: shown whole: "shown_bytes" is the paragraph's
//   size), with its time;
// - the trusted-tools card of 100,000 names (goal: its question and buttons on screen in the
//   first frame: "question_shown" and "buttons_shown" are 1), with its time.
#include <benchmark/benchmark.h>

#include <functional>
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
#include "editor/core/debug/debug_view_finder.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/text/selectable_text.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/register/tovik_register.h"

namespace tovik::agent_chat {
namespace {

using agents::AgentChatMessage;
using agents::AgentMessageRole;

ChatPanelServices documentServices() {
  render::TovikRegister::defaultRegister().addAllBuilders(
      {std::make_shared<editor::ChatComposerDataBuilder>(), std::make_shared<editor::ChatStatusDataBuilder>()});
  auto chrome = std::make_shared<editor::ChromeAssetLoader>(
      [](const std::string&) { return base::makeReadyFuture(editor::ChromeBytes()); });
  ChatPanelServices services;
  services.markup = [chrome](const std::string& name) { return chrome->loadMarkup(name); };
  return services;
}

std::string codeOfLines(int lines) {
  std::string code;
  for (int i = 1; i <= lines; ++i) code += "    value_" + std::to_string(i) + " = compute(value_" + std::to_string(i) + ");\n";
  return code;
}

// The chat panel showing one conversation, into which each round brings a new finished message.
class ChatWorld {
 public:
  ChatWorld() {
    agent_->publish();
    runtime_->start();
    host_.render(quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(),
                                                   std::make_shared<ChatPanelWidget>(chat_, runtime_)));
    settle();
  }
  ~ChatWorld() { chat_->dispose(); }

  // The message arrives and the frame that shows it is drawn.
  void arrive(const std::string& id, AgentChatMessage::Options options, const std::string& text = "") {
    agent_->conversation = {std::make_shared<AgentChatMessage>(id, AgentMessageRole::agent, text, options)};
    agent_->publish();
    loop_.runUntilIdle();
    host_.pump();
  }
  void reply(const std::string& id, const std::string& markdown) {
    AgentChatMessage::Options options;
    options.blocks = agents::shareList<agents::AgentMessageBlockPtr>(
        {std::make_shared<agents::AgentTextBlock>(id + "-text", markdown, false)});
    arrive(id, options);
  }
  void settle() {
    for (int frame = 0; frame < 10; ++frame) {
      loop_.runUntilIdle();
      clock_.advance(std::chrono::milliseconds(16));
      host_.pump();
    }
  }
  bool onScreen(const std::string& text) {
    return base::parseJson(editor::debugFindView(root(), std::nullopt, text))["found"].get<bool>();
  }
  quillon::Element& root() { return *host_.binding().rootElement(host_.viewId()); }

 private:
  base::FakeClock clock_;
  base::EventLoop loop_{clock_};
  quillon::WidgetsQuillonBinding binding_{&loop_};
  quillon::HeadlessHost host_{{480, 800}};
  std::vector<std::string> journal_;
  std::shared_ptr<testing::ChatTestBackend> agent_ = std::make_shared<testing::ChatTestBackend>("deepseek", journal_);
  std::shared_ptr<ChatPanelController> chat_ = std::make_shared<ChatPanelController>(agent_, nullptr, nullptr);
  std::shared_ptr<ChatPanelRuntime> runtime_ = std::make_shared<ChatPanelRuntime>(chat_, documentServices());
};

void BM_CodeBlockOf11000Lines(benchmark::State& state) {
  ChatWorld world;
  const std::string reply = "The generated table:\n\n```cpp\n" + codeOfLines(11000) + "```\n";
  int round = 0;
  for (auto _ : state) world.reply("r" + std::to_string(++round), reply);
  world.settle();
  state.counters["first_line_shown"] = world.onScreen("    value_1 = compute(value_1);");
}
BENCHMARK(BM_CodeBlockOf11000Lines)->Unit(benchmark::kMillisecond);

// The peer: the same code laid out as one selectable paragraph.
void BM_CodeOf11000LinesAsOneParagraph(benchmark::State& state) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{480, 800}};
  const std::string code = codeOfLines(11000);
  for (auto _ : state) {
    host.render(quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(),
                                                  std::make_shared<quillon::SelectableText>(code)));
    state.PauseTiming();
    host.render(quillon::SizedBox::shrink());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CodeOf11000LinesAsOneParagraph)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ParagraphOf1Megabyte(benchmark::State& state) {
  ChatWorld world;
  std::string paragraph;
  while (paragraph.size() < 1024 * 1024) paragraph += "word" + std::to_string(paragraph.size() % 997) + " ";
  int round = 0;
  for (auto _ : state) world.reply("p" + std::to_string(++round), paragraph);
  world.settle();
  double shown = 0;
  std::function<void(quillon::Element&)> visit = [&](quillon::Element& element) {
    if (const auto* text = dynamic_cast<const quillon::RichText*>(&element.view())) {
      const std::string plain = text->text.toPlainText();
      if (plain.rfind("word", 0) == 0) shown += double(plain.size());
    }
    element.visitChildren(visit);
  };
  visit(world.root());
  state.counters["bytes"] = double(paragraph.size());
  state.counters["shown_bytes"] = shown;
}
BENCHMARK(BM_ParagraphOf1Megabyte)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TrustedToolsCardOf100000Names(benchmark::State& state) {
  ChatWorld world;
  agents::AskQuestion question;
  question.question =
      "This project's .tovik/trusted_mcp.json lets the agent call 100000 tools without asking. Allow them in this "
      "project?";
  question.options = {"Allow these tools", "Do not allow"};
  for (int i = 0; i < 100000; ++i) question.details.push_back("mcp__server" + std::to_string(i) + "__*");
  int round = 0;
  for (auto _ : state) {
    AgentChatMessage::Options options;
    options.clarificationQuestions = agents::shareList<agents::AskQuestion>({question});
    world.arrive("c" + std::to_string(++round), options, question.question);
  }
  state.counters["question_shown"] = world.onScreen(question.question);
  state.counters["buttons_shown"] = world.onScreen("Allow these tools") && world.onScreen("Do not allow");
}
BENCHMARK(BM_TrustedToolsCardOf100000Names)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::agent_chat
