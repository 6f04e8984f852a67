/*
 * Drives one user turn as a loop: request a completion, gather its deltas, record the assistant
 * message, run its calls and record their results, then ask again. The shared history is both the
 * input of the next request and the record of the turn, so the order of its appends matters. Every
 * event passes through tell, whose false result makes the coroutines return early. Such a stop can
 * leave calls without results in the history, a gap repairDanglingToolCalls can fill.
 */
#include "agents/http/deep_seek_agent_loop.h"

#include <algorithm>

#include "agents/http/dangling_tool_calls.h"
#include "agents/http/tool_call_accumulator.h"
#include "base/async/with_timeout.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

constexpr std::size_t kMostResultUnits = 24000;
constexpr const char* kAskUserTool = "tovik_ask_user";
constexpr const char* kEmptyReplyNudge =
    "You called tools and their tool results are above, but you sent an empty reply. Act on the results or "
    "answer the request — do not stop here.";
constexpr const char* kUnansweredNote = "The user did not answer. Proceed with a sensible default.";
constexpr const char* kSkippedNote = "Skipped — answer the user first, then call this again.";

bool isBlankReply(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// Expects the first byte of a character in valid UTF-8: 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives
// 4.
std::size_t utf8LengthOf(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

// Blank, malformed and non-object arguments all become an empty object, so the question parser is
// handed an object whatever the model wrote.
base::Json argumentsObject(const std::string& arguments) {
  if (isBlankReply(arguments)) return base::Json::object();
  std::optional<base::Json> parsed = base::tryParseJson(arguments);
  return parsed && parsed->is_object() ? *parsed : base::Json::object();
}

}  // namespace

// Finds the cut and the full length in one walk: `cut` is set once, at the first character that
// does not fit, while counting goes on for the note. After 23,999 ASCII characters a four-byte
// character would make 24,001 units, so the cut falls before it.
std::string truncateToolResult(const std::string& text) {
  std::size_t units = 0;
  std::size_t cut = std::string::npos;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8LengthOf(static_cast<unsigned char>(text[at]));
    const std::size_t width = length == 4 ? 2 : 1;
    if (cut == std::string::npos && units + width > kMostResultUnits) cut = at;
    units += width;
    at += length;
  }
  if (units <= kMostResultUnits) return text;
  return text.substr(0, cut) + "\n\n[…truncated, " + std::to_string(units) + " chars total]";
}

// Fills in a missing history or tool list, because the turn dereferences both without checking.
DeepSeekAgentLoop::DeepSeekAgentLoop(Setup setup) : setup_(std::move(setup)) {
  if (!setup_.history) setup_.history = std::make_shared<std::vector<ChatMessage>>();
  if (!setup_.tools) setup_.tools = std::make_shared<const base::Json>(base::Json::array());
}

// Checks stopped_ again after the call because the listener may itself call stop().
bool DeepSeekAgentLoop::tell(const LoopEvent& event) {
  if (stopped_) return false;
  if (listener_) listener_(event);
  return !stopped_;
}

// With reasoning off and autoEscalate on, the model reasons at the first step, after a question,
// and once two tool rounds in a row had a failure.
bool DeepSeekAgentLoop::reasoningFor(StepKind kind, int failureStreak) const {
  if (setup_.reasoningEnabled) return true;
  if (!setup_.autoEscalate) return false;
  return kind == StepKind::plan || failureStreak >= 2;
}

bool DeepSeekAgentLoop::lastIsToolMessage() const {
  return !setup_.history->empty() && std::holds_alternative<ToolMessage>(setup_.history->back());
}

// A throwing tool becomes an error outcome instead of ending the turn, so the model sees the
// failure and can react.
base::Future<ToolOutcome> DeepSeekAgentLoop::execute(const ToolCall& call) {
  const std::string name = call.name;
  std::string failure;
  try {
    std::optional<ToolOutcome> outcome =
        co_await untilCancelled(base::withTimeout(setup_.executor(name, call.arguments), kToolTimeout), stop_);
    // Stopped while the tool ran: the turn ends now, the tool's late result dropped.
    if (!outcome) co_return ToolOutcome{kInterruptedToolNote, true};
    // Shortened here so that the history and the listener get the same text.
    outcome->content = truncateToolResult(outcome->content);
    co_return *outcome;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unknown error";
  }
  co_return ToolOutcome{"Tool " + name + " failed: " + failure, true};
}

// Answers the first question call through the gate; the reply's other calls wait for a later step.
// False when the turn was stopped.
base::Future<bool> DeepSeekAgentLoop::askTheUser(const std::vector<ToolCall>& callsGiven) {
  const std::vector<ToolCall> calls = callsGiven;
  // Dereferenced unchecked: the caller must have found a question call in the list first.
  const ToolCall question = *std::find_if(calls.begin(), calls.end(),
                                          [](const ToolCall& call) { return call.name == kAskUserTool; });
  if (!tell(LoopToolUse{question})) co_return false;
  const std::vector<AskQuestion> questions = AskQuestion::parseAll(argumentsObject(question.arguments));
  std::vector<std::string> answers;
  if (!questions.empty()) answers = co_await setup_.askUserGate(questions);
  std::string result;
  if (!answers.empty()) {
    // Questions past the last answer get a dash: "Colour?" and "Size?" answered only with "Red"
    // give "Colour? → Red" and "Size? → —" on two lines.
    for (std::size_t i = 0; i < questions.size(); ++i) {
      if (i > 0) result += '\n';
      result += questions[i].question + " → " + (i < answers.size() ? answers[i] : "—");
    }
  }
  // The model reads the unanswered note, while the listener below gets the empty result.
  setup_.history->push_back(ToolMessage{question.id, result.empty() ? kUnansweredNote : result});
  if (!tell(LoopToolResult{question.id, kAskUserTool, result, false})) co_return false;
  // The API wants a result for each call of the reply. Matching by id means a second question call
  // is put off too.
  for (const ToolCall& call : calls) {
    if (call.id != question.id) setup_.history->push_back(ToolMessage{call.id, kSkippedNote});
  }
  co_return true;
}

base::Future<void> DeepSeekAgentLoop::runTurn(std::string userText, Listener listener) {
  listener_ = std::move(listener);
  std::vector<ChatMessage>& history = *setup_.history;
  history.push_back(UserMessage{std::move(userText)});
  int step = 0;
  bool nudged = false;
  int failureStreak = 0;
  StepKind kind = StepKind::plan;
  while (true) {
    // Checked before a request is made, so a ceiling of 50 allows at most 50 completions; nudged
    // and question rounds count as well.
    if (step >= setup_.stepCeiling) {
      tell(LoopDone{true});
      co_return;
    }
    const bool thinking = reasoningFor(kind, failureStreak);
    std::unique_ptr<DeepSeekEventStream> completion =
        setup_.historyCompletions ? setup_.historyCompletions(history, *setup_.tools, thinking)
                                  : setup_.completions(toWire(history), *setup_.tools, thinking);
    std::optional<std::string> reply;
    std::optional<std::string> reasoning;
    ToolCallAccumulator accumulator;
    while (std::optional<DeepSeekStreamEvent> event = co_await completion->next()) {
      bool going = true;
      if (const auto* text = std::get_if<ContentDelta>(&*event)) {
        // Appended in place: a copy per delta costs what came before.
        if (!reply) reply.emplace();
        *reply += text->content;
        going = tell(LoopTextDelta{text->content});
      } else if (const auto* thought = std::get_if<ReasoningDelta>(&*event)) {
        if (!reasoning) reasoning.emplace();
        *reasoning += thought->reasoningContent;
        going = tell(LoopThinkingDelta{thought->reasoningContent});
      } else if (const auto* calls = std::get_if<ToolCallDelta>(&*event)) {
        if (calls->toolCalls) accumulator.add(*calls->toolCalls);
      } else if (const auto* usage = std::get_if<UsageEvent>(&*event)) {
        going = tell(LoopUsage{usage->usage});
      }
      // A stop in mid-stream returns before the assistant message is recorded, so the partial
      // reply does not join the history.
      if (!going) co_return;
    }
    // Releases the stream before the tools run instead of holding it while they work.
    completion.reset();
    const std::vector<ToolCall> calls = accumulator.build();
    // A reply with reasoning but no text or calls counts as empty and is not recorded.
    const bool empty = calls.empty() && isBlankReply(reply.value_or(""));
    if (!empty) history.push_back(AssistantMessage{reply, reasoning, calls});
    // Only an empty reply right after a tool result is nudged, and once per turn; a second one
    // falls through to LoopDone{false}.
    if (empty && !nudged && lastIsToolMessage()) {
      history.push_back(UserMessage{kEmptyReplyNudge});
      nudged = true;
      ++step;
      continue;
    }
    if (calls.empty()) {
      tell(LoopDone{false});
      co_return;
    }
    const bool asks = std::any_of(calls.begin(), calls.end(),
                                  [](const ToolCall& call) { return call.name == kAskUserTool; });
    if (setup_.askUserGate && asks) {
      if (!co_await askTheUser(calls)) co_return;
      ++step;
      kind = StepKind::plan;
      continue;
    }
    bool anyFailed = false;
    // Calls run one after another in the reply's order. Each result is recorded before the
    // listener hears of it, so a stop at that point keeps the work done.
    for (const ToolCall& call : calls) {
      if (!tell(LoopToolUse{call})) co_return;
      const ToolOutcome outcome = co_await execute(call);
      history.push_back(ToolMessage{call.id, outcome.content});
      if (!tell(LoopToolResult{call.id, call.name, outcome.content, outcome.isError})) co_return;
      anyFailed = anyFailed || outcome.isError;
    }
    // Counts rounds, not calls: three failures in one reply add 1, and a round without failures
    // sets it back to 0.
    failureStreak = anyFailed ? failureStreak + 1 : 0;
    ++step;
    kind = StepKind::toolChain;
  }
}

}  // namespace tovik::agents
