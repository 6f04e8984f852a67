#include "editor/services/deep_link_router.h"

#include "app/logging/app_logger.h"
#include "app/logging/log_facade.h"
#include "app/logging/state_error.h"
#include "app/window/studio_platform.h"
#include "editor/core/project/launch_arguments.h"
#include "editor/services/open_project_link.h"
#include "quillon/services/method_channel.h"

namespace tovik::editor {
namespace {

std::string deepLinkTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A URI begins with a scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
bool hasUriScheme(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(text[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = text[i];
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

std::string channelFailure(const quillon::MethodResult& result) {
  return result.errorMessage ? result.errorCode + ": " + *result.errorMessage : result.errorCode;
}

}  // namespace

DeepLinkRouter::DeepLinkRouter(std::shared_ptr<quillon::BinaryMessenger> messenger, app::AppLogger* logger)
    : messenger_(std::move(messenger)), logger_(logger) {}

DeepLinkRouter::~DeepLinkRouter() {
  alive_.end();
  if (messenger_)
    quillon::MethodChannel(messenger_, app::StudioPlatform::kWindowChannel).setMethodCallHandler(nullptr);
}

// The given logger, else the process logger; none where the host set up no logger (an embedding
// test), which only loses the log line.
app::AppLogger* DeepLinkRouter::logger() const {
  if (logger_) return logger_;
  try {
    return &app::appLogger();
  } catch (const app::StateError&) {
    return nullptr;
  }
}

void DeepLinkRouter::info(const std::string& message) const {
  if (app::AppLogger* target = logger()) app::LogFacade(*target, "DeepLinkRouter").info(message);
}

void DeepLinkRouter::warning(const std::string& message) const {
  if (app::AppLogger* target = logger()) app::LogFacade(*target, "DeepLinkRouter").warning(message);
}

void DeepLinkRouter::dispatchLink(const std::string& text) const {
  const std::string link = deepLinkTrimmed(text);
  if (link.empty() || !hasUriScheme(link)) return;
  info("deep link: " + link);
  for (const Handler& handler : handlers_)
    if (handler(link)) return;
  info("nobody took " + link);
}

void DeepLinkRouter::dispatchCommandLine(const std::string& commandLine) const {
  const std::optional<std::string> path = projectPathFromCommandLine(commandLine);
  if (!path) {
    info("launch args carried no project: " + commandLine);
    return;
  }
  dispatchLink(openProjectLink(*path));
}

base::Future<void> DeepLinkRouter::start() {
  quillon::MethodChannel channel(messenger_, app::StudioPlatform::kWindowChannel);
  channel.setMethodCallHandler([this, alive = alive_.token()](const quillon::MethodCall& call,
                                                              quillon::MethodChannel::Responder respond) {
    const std::string* text = call.arguments.get<std::string>();
    if (alive.alive() && text && call.method == "deepLink") dispatchLink(*text);
    if (alive.alive() && text && call.method == "launchArgs") dispatchCommandLine(*text);
    respond(quillon::MethodResult::ok({}));
  });

  // One pending list after the other: links first, then command lines.
  auto done = std::make_shared<base::Promise<void>>();
  base::Future<void> finished = done->future();
  const auto drain = [this, alive = alive_.token()](const char* method, bool links, const char* unavailable,
                                                    const char* failurePrefix, std::function<void()> next) {
    quillon::MethodChannel(messenger_, app::StudioPlatform::kWindowChannel)
        .invokeMethod(
            method, {},
            [this, alive, links, unavailable, failurePrefix, next](const quillon::MethodResult& result,
                                                                   bool notImplemented) {
              if (alive.ended()) return next();
              if (notImplemented) {
                info(unavailable);
              } else if (!result.success) {
                warning(failurePrefix + channelFailure(result));
              } else if (const quillon::EncodableList* items = result.value.get<quillon::EncodableList>()) {
                for (const quillon::EncodableValue& item : *items)
                  if (const std::string* text = item.get<std::string>())
                    links ? dispatchLink(*text) : dispatchCommandLine(*text);
              }
              next();
            });
  };
  drain("pendingDeepLinks", true, "deep links unavailable on this platform", "deep links: ",
        [drain, done] {
          drain("pendingLaunchArgs", false, "launch args unavailable on this platform", "launch args: ",
                [done] { done->setValue(); });
        });
  return finished;
}

}  // namespace tovik::editor
