#include "tools/tovik_git/request_dispatcher.h"

#include <git2.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>

#include "tools/tovik_git/control_characters.h"
#include "tools/tovik_git/operations.h"
#include "tools/tovik_git/request_reading.h"
#include "tools/tovik_git/secret_redaction.h"

namespace tovik_git {
namespace {

// Operations that only read their repository, so they may borrow one kept open.
bool onlyReads(const std::string& op) {
  static const std::set<std::string> reading = {"open",      "status",     "log",
                                                "branches",  "show_blob",  "read_tree",
                                                "config_get", "diff_name_status", "remote_list"};
  return reading.count(op) > 0;
}

std::optional<std::string> optionalText(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

RequestDispatcher::RequestDispatcher(int workers) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

RequestDispatcher::~RequestDispatcher() { finish(Pending::cancel); }

void RequestDispatcher::writeLine(const Json& message) {
  writeText({message.dump(-1, ' ', false, Json::error_handler_t::replace)});
}

void RequestDispatcher::writeText(std::initializer_list<std::string_view> pieces) {
  std::lock_guard lock(outputMutex_);
  for (const std::string_view piece : pieces) std::fwrite(piece.data(), 1, piece.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void RequestDispatcher::respondOk(std::int64_t id, OperationAnswer result) {
  if (const std::optional<std::string>& text = result.text()) {
    writeText({"{\"id\":" + std::to_string(id) + ",\"ok\":true,\"result\":", *text, "}"});
    return;
  }
  Json response = Json::object();
  response["id"] = id;
  response["ok"] = true;
  response["result"] = std::move(result.tree());
  removeControlCharacters(response);
  writeLine(response);
}

void RequestDispatcher::respondError(std::optional<std::int64_t> id, const std::string& code,
                                     const std::string& message, const Json& detail) {
  Json error = Json::object();
  error["code"] = code;
  error["message"] = message;
  error["detail"] = detail;
  Json response = Json::object();
  if (id) response["id"] = *id;
  response["ok"] = false;
  response["error"] = error;
  removeControlCharacters(response);
  writeLine(response);
}

EngineConfig RequestDispatcher::currentConfig() {
  std::lock_guard lock(stateMutex_);
  return config_;
}

void RequestDispatcher::applyConfig(const Json& args) {
  EngineConfig config;
  if (const auto ssh = args.find("ssh"); ssh != args.end() && ssh->is_object()) {
    config.sshCommand = optionalText(*ssh, "command");
    config.sshKeyPath = optionalText(*ssh, "keyPath");
    config.knownHostsPath = optionalText(*ssh, "knownHostsPath");
  }
  if (const auto identity = args.find("identity"); identity != args.end() && identity->is_object()) {
    config.authorName = optionalText(*identity, "name");
    config.authorEmail = optionalText(*identity, "email");
  }
  if (const auto trusted = args.find("trusted"); trusted != args.end() && trusted->is_array()) {
    for (const Json& folder : *trusted)
      if (folder.is_string() && !folder.get<std::string>().empty()) config.trustedFolders.push_back(folder);
  }
  std::lock_guard lock(stateMutex_);
  config_ = config;
}

RequestDispatcher::Next RequestDispatcher::handleLine(const std::string& line) {
  RequestLine read = readRequestLine(line);
  if (read.problem) {
    std::cerr << "request refused: " << *read.problem << "\n";
    respondError(read.id, "invalid_request", *read.problem);
    return Next::readMore;
  }
  const std::int64_t id = *read.id;
  Json& request = read.request;
  const auto op = optionalText(request, "op");
  if (!op) {
    respondError(id, "invalid_request", "the request names no operation");
    return Next::readMore;
  }
  Json args = request.contains("args") ? std::move(request["args"]) : Json::object();
  if (!args.is_object()) {
    respondError(id, "invalid_request", "\"args\" must be an object");
    return Next::readMore;
  }
  if (*op == "configure") {
    applyConfig(args);
    respondOk(id, Json::object());
    return Next::readMore;
  }
  if (*op == "shutdown") {
    respondOk(id, Json::object());
    return Next::stop;
  }
  if (*op == "cancel") {
    const auto target = args.find("target");
    bool found = false;
    if (target != args.end() && target->is_number()) {
      std::lock_guard lock(stateMutex_);
      const auto targetId = static_cast<std::int64_t>(target->get<double>());
      if (auto it = running_.find(targetId); it != running_.end()) {
        it->second->store(true);
        found = true;
      }
    }
    Json result = Json::object();
    result["cancelled"] = found;
    respondOk(id, result);
    return Next::readMore;
  }
  if (operationTable().count(*op) == 0) {
    respondError(id, "unsupported_op", "the engine does not know the operation " + *op);
    return Next::readMore;
  }
  OperationContext context;
  context.id = id;
  context.op = *op;
  context.repo = optionalText(request, "repo");
  context.args = std::move(args);
  context.emit = [this, id](const std::string& event, const Json& data) {
    Json message = Json::object();
    message["event"] = event;
    message["id"] = id;
    message["data"] = data;
    writeLine(message);
  };
  enqueue(std::move(context));
  return Next::readMore;
}

void RequestDispatcher::enqueue(OperationContext context) {
  std::lock_guard lock(stateMutex_);
  context.config = config_;
  running_[context.id] = context.cancelled;
  queue_.push_back(std::move(context));
  wake_.notify_one();
}

void RequestDispatcher::workerLoop() {
  while (true) {
    OperationContext context;
    {
      std::unique_lock lock(stateMutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      context = std::move(queue_.front());
      queue_.pop_front();
    }
    run(context);
    std::lock_guard lock(stateMutex_);
    running_.erase(context.id);
  }
}

void RequestDispatcher::run(OperationContext& context) {
  const bool reads = onlyReads(context.op);
  if (reads) context.repositories = &repositories_;
  context.histories = &histories_;
  context.needs = &needs_;
  context.certificates = &certificates_;
  // What a writing request changed is not seen through the repositories kept before it.
  // Before the answer goes out, so no request the answer prompts finds the kept ones.
  struct DropAfterWrite {
    RepositoryCache& repositories;
    HistoryOrderCache& histories;
    const OperationContext& context;
    bool reads;
    void now() {
      if (reads) return;
      reads = true;
      if (context.repo) repositories.drop(*context.repo);
      // A commit adds to the history and changes none of the kept orders, which its new tip builds on.
      if (context.op != "commit") histories.clear();
    }
    ~DropAfterWrite() { now(); }
  } dropAfterWrite{repositories_, histories_, context, reads};
  try {
    context.throwIfCancelled();
    OperationAnswer result = operationTable().at(context.op)(context);
    dropAfterWrite.now();
    respondOk(context.id, std::move(result));
  } catch (const EngineError& error) {
    Json detail = error.detail();
    if (detail.is_object() && detail.contains("said") && detail["said"].is_string())
      detail["said"] = redactSecrets(detail["said"].get<std::string>(), context.args);
    respondError(context.id, error.code(), redactSecrets(error.what(), context.args), detail);
  } catch (const Json::exception& error) {
    respondError(context.id, "invalid_request", redactSecrets(error.what(), context.args));
  } catch (const std::filesystem::filesystem_error& error) {
    respondError(context.id, "io", redactSecrets(error.what(), context.args));
  } catch (const std::exception& error) {
    respondError(context.id, "internal", redactSecrets(error.what(), context.args));
  }
  // Only readies what later requests read: a failure there is theirs to meet.
  if (!context.afterAnswer) return;
  try {
    context.afterAnswer();
  } catch (const std::exception& error) {
    std::cerr << "reading ahead failed: " << error.what() << "\n";
  }
}

void RequestDispatcher::finish(Pending pending) {
  {
    std::lock_guard lock(stateMutex_);
    if (stopping_ && workers_.empty()) return;
    stopping_ = true;
    if (pending == Pending::cancel) {
      for (auto& [id, flag] : running_) flag->store(true);
    }
    wake_.notify_all();
  }
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  workers_.clear();
}

}  // namespace tovik_git
