#pragma once

// The content runtime's entry point: process-wide slots, static operations. It shows the
// interface project installed with the program and keeps it current with signed revisions:
// safe mode, a stored revision that no longer opens, rollback after an unhealthy start, the
// start-up check in the background and polling while the program is in the foreground.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/content/content_status.h"
#include "app/content/http_content_transport.h"
#include "app/content/runtime_content_config.h"
#include "app/content/update_outcome.h"
#include "app/http/common_http_client.h"
#include "base/async/future.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace tovik::render {
class TovikAssetBundle;
}

namespace tovik::app {

class AppUpdateSource;
class ContentBundle;
class RevisionStore;
class TovikContentSource;
class UpdatePoller;

// What the content runtime reaches outside itself; tests replace parts of it before `attach`.
struct ContentRuntimeHost {
  // The program's own bundle when none.
  std::shared_ptr<render::TovikAssetBundle> assets;
  // The application-support folder when none.
  std::function<std::string()> supportFolder;
  // The process environment when none.
  std::optional<std::map<std::string, std::string>> environment;
  BuildSettingLookup settings = RuntimeContentConfig::fromTable;
  // The platform HTTP client under the retries when empty.
  CommonHttpClient::TransportFactory httpTransport;
  ContentRequestLimits requestLimits;
};

// survives-wait(this): static: its coroutines read the process's content slots, never an object.
class AppContentSource {
 public:
  // Idempotent: makes the content source and bundle, puts the bundle into the renderer's content
  // bundle and publishes the asset root and the generation.
  static std::shared_ptr<TovikContentSource> install();
  // Wires the store, the readers and the content service; completes before any document is read.
  static base::Future<void> attach();
  static base::Future<ContentStatus> status();
  // The running revision showed a frame.
  static base::Future<void> noteHealthy();
  // Makes the running interface show the store's current revision.
  static base::Future<void> applyPending();
  static void suspend();
  static void resume();
  // The content source's view reader while revision readers are attached; else none.
  static render::TovikViewLoader viewLoader();
  static std::shared_ptr<quillon::ValueNotifier<int>> generation();
  // Counts a new generation, so every interface document is read again (a development save).
  static void reloadContent();
  // Whether update polling runs (only between resume and suspend, and only with a configuration).
  static bool polling();
  // Whether the running revision was reported healthy in this process.
  static bool notedHealthy();
  static std::shared_ptr<AppUpdateSource> updateSource();
  static std::shared_ptr<RevisionStore> store();
  // The installed configuration as `attach` reads it (the roots a signed studio build must chain
  // to); none when it is missing or unusable.
  static base::Future<std::optional<RuntimeContentConfig>> bundledConfig();

  static ContentRuntimeHost& host();
  // Forgets the slots and the host (tests).
  static void resetForTesting();

 private:
  static base::Future<void> lookForUpdate_(RuntimeContentConfig config, std::shared_ptr<RevisionStore> store);
  static base::Future<UpdateOutcome> ask_(RuntimeContentConfig config, std::shared_ptr<RevisionStore> store,
                                          std::optional<base::Duration> limit);
  static base::Future<UpdateOutcome> runCheck_(RuntimeContentConfig config,
                                               std::shared_ptr<RevisionStore> store);
  // The poller's callback: one check with a time limit, unless safe mode or no runtime.
  static void poll_();
  static UpdatePoller& poller_();
  static base::Future<void> startRuntime_();
};

}  // namespace tovik::app
