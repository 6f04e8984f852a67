/*
 * Runs the process's content system on one shared slot record. install builds the content source
 * and bundle and publishes them to the render host; attach then loads the configuration, creates
 * the store and the two readers, and hands over to startRuntime_, which settles the stored
 * revision before it launches a background check. Start-up checks and polls both go through ask_,
 * which lets callers share one running check. applyPending brings a newly stored revision into the
 * running interface by raising the generation.
 */
#include "app/content/app_content_source.h"

#include <unistd.h>

#include "app/content/app_update_source.h"
#include "app/content/content_bundle.h"
#include "app/content/http_content_transport.h"
#include "app/content/revision_content_reader.h"
#include "app/content/revision_source.h"
#include "app/content/revision_store.h"
#include "app/content/revision_updater.h"
#include "app/content/runtime_ambient.h"
#include "app/content/runtime_project_config.h"
#include "app/content/safe_mode.h"
#include "app/content/tovik_content_source.h"
#include "app/content/update_poller.h"
#include "app/storage/application_support.h"
#include "base/async/with_timeout.h"
#include "platform/content_crypto/x25519_key_pair.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

extern char** environ;

namespace tovik::app {
namespace {

// A poll check gives up waiting after this long; the run behind it goes on.
constexpr std::chrono::seconds kPollCheckLimit{600};

// State shared by the static operations. install fills source and bundle; attach fills config,
// store and updateSource, which stay empty when no complete configuration was ever found, so
// poll_, status and polling test for them first.
struct ContentSlots {
  std::shared_ptr<TovikContentSource> source;
  std::shared_ptr<ContentBundle> bundle;
  // Made together with the slots, so generation() has a notifier to hand out even before install.
  // resetForTesting puts a new one in its place, and earlier holders keep the old one.
  std::shared_ptr<quillon::ValueNotifier<int>> generation = std::make_shared<quillon::ValueNotifier<int>>(0);
  std::optional<RuntimeContentConfig> config;
  std::shared_ptr<RevisionStore> store;
  bool safeMode = false;
  std::shared_ptr<AppUpdateSource> updateSource;
  std::optional<UpdateOutcome> lastOutcome;
  std::unique_ptr<UpdatePoller> poller;
  // The check running in this process, if any.
  std::optional<base::Future<UpdateOutcome>> runningCheck;
  // Read only by polling(); the poller itself is told separately in suspend and resume.
  bool resumed = false;
  bool healthyNoted = false;
  ContentRuntimeHost host;
};

// A function-local static is built on the first call, so its use does not depend on the
// initialization order between source files.
ContentSlots& contentSlots() {
  static ContentSlots instance;
  return instance;
}

std::shared_ptr<render::TovikAssetBundle> contentAssets() {
  ContentSlots& s = contentSlots();
  if (s.host.assets) return s.host.assets;
  return render::TovikFileAssetBundle::root();
}

std::string contentSupportFolder() {
  const ContentSlots& s = contentSlots();
  return s.host.supportFolder ? s.host.supportFolder() : applicationSupportDirectory();
}

std::map<std::string, std::string> contentEnvironment() {
  const ContentSlots& s = contentSlots();
  // A map supplied by the host replaces the process environment as a whole; the two are not
  // merged.
  if (s.host.environment) return *s.host.environment;
  std::map<std::string, std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string text = *entry;
    // Splits at the first '=', so "A=b=c" gives A the value "b=c"; an entry without '=' is
    // skipped.
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) environment[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return environment;
}

// Makes a new client and transport on each call: attach makes one for the content source, and each
// check run makes its own.
std::shared_ptr<HttpContentTransport> makeContentTransport(const RuntimeContentConfig& config) {
  auto client = std::make_shared<CommonHttpClient>(std::nullopt, contentSlots().host.httpTransport);
  return std::make_shared<HttpContentTransport>(config.contentBaseUrl, config.buildCertificate,
                                                config.buildCertificateChain, std::move(client),
                                                contentSlots().host.requestLimits);
}

// Drops both readers but keeps the source itself. viewLoader and applyPending take a missing
// stored reader as the sign that revisions are not in use.
void clearRevisionReaders() {
  ContentSlots& s = contentSlots();
  if (!s.source) return;
  s.source->storedReader = nullptr;
  s.source->seedReader = nullptr;
}

// A manifest of the wrong shape throws: such a revision does not open either.
base::Future<bool> storedRevisionOpens(std::shared_ptr<RevisionContentReader> reader) {
  try {
    base::Future<std::optional<platform::RevisionManifestPayload>> current = reader->current();
    co_return (co_await current).has_value();
  } catch (const std::exception&) {
    co_return false;
  }
}

// The run's outcome, `unavailable` for a failure and `stillRunning` once `limit` passes (the run
// goes on).
base::Future<UpdateOutcome> withinLimit(base::Future<UpdateOutcome> run, base::Duration limit) {
  base::Future<UpdateOutcome> limited = base::withTimeout(std::move(run), limit);
  try {
    co_return co_await limited;
  } catch (const base::TimeoutError&) {
    // This handler must stay ahead of the catch-all, which would otherwise report a timeout as
    // unavailable.
    co_return UpdateOutcome::stillRunning;
  } catch (...) {
    co_return UpdateOutcome::unavailable;
  }
}

}  // namespace

// The coroutine lambda takes the configuration and store as parameters instead of capturing them:
// parameters live in the coroutine's frame, while captures would be destroyed with the temporary
// lambda at the end of the statement, before the check is done.
void AppContentSource::poll_() {
  ContentSlots& s = contentSlots();
  if (s.safeMode || !s.config || !s.store) return;
  (void)[](RuntimeContentConfig config, std::shared_ptr<RevisionStore> store) -> base::Future<void> {
    try {
      base::Future<UpdateOutcome> asked = ask_(std::move(config), std::move(store), kPollCheckLimit);
      const UpdateOutcome outcome = co_await asked;
      ContentSlots& slots = contentSlots();
      // The slots are tested again because a reset during the wait can have emptied them. Only the
      // stored reader is invalidated here; unlike applyPending, this path leaves the generation as
      // it is.
      if (outcome == UpdateOutcome::installed && slots.config &&
          slots.config->update.policy == UpdatePolicy::immediate && slots.source && slots.source->storedReader) {
        slots.source->storedReader->invalidate();
      }
    } catch (const std::exception&) {
      // A failed poll waits for the next one.
    }
  }(*s.config, s.store);
}

// Made on first use, so suspend and resume can be called before attach; until config and store are
// set, a poll returns at once.
UpdatePoller& AppContentSource::poller_() {
  ContentSlots& s = contentSlots();
  if (!s.poller) s.poller = std::make_unique<UpdatePoller>([] { poll_(); });
  return *s.poller;
}

ContentRuntimeHost& AppContentSource::host() { return contentSlots().host; }

std::shared_ptr<TovikContentSource> AppContentSource::install() {
  ContentSlots& s = contentSlots();
  const std::string root = RuntimeProjectConfig::projectRoot();
  std::shared_ptr<render::TovikAssetBundle> assets = contentAssets();
  // An existing source and bundle are kept, so repeated calls publish the same objects; a root or
  // asset bundle changed after the first call does not reach them.
  if (!s.source) s.source = std::make_shared<TovikContentSource>(root, assets);
  if (!s.bundle) s.bundle = std::make_shared<ContentBundle>(root, s.source, assets);
  render::tovikRenderHost().services.contentBundle = s.bundle;
  render::tovikRenderHost().content.contentRoot = root;
  render::tovikRenderHost().content.contentGeneration = s.generation;
  return s.source;
}

base::Future<std::optional<RuntimeContentConfig>> AppContentSource::bundledConfig() {
  return RuntimeContentConfig::loadBundled(contentAssets(), RuntimeProjectConfig::projectRoot(),
                                           contentSlots().host.settings);
}

base::Future<void> AppContentSource::attach() {
  // Comes before the configuration is awaited, so the source and bundle are published even when no
  // usable configuration turns up.
  std::shared_ptr<TovikContentSource> source = install();
  ContentSlots& s = contentSlots();
  const std::string root = RuntimeProjectConfig::projectRoot();
  std::shared_ptr<render::TovikAssetBundle> assets = contentAssets();
  base::Future<std::optional<RuntimeContentConfig>> loading =
      RuntimeContentConfig::loadBundled(assets, root, s.host.settings);
  std::optional<RuntimeContentConfig> config = co_await loading;
  if (!config || !config->isComplete()) {
    // Without a complete configuration the content source serves the installed copy directly.
    clearRevisionReaders();
    co_return;
  }
  s.config = config;
  try {
    s.store = std::make_shared<RevisionStore>(config->projectId, contentSupportFolder());
    poller_().follow(UpdateSchedule{config->update.pollInterval, std::nullopt});
    // The callbacks look into the slots on each call instead of holding a reader or an outcome, so
    // they follow later changes and give none once the readers are cleared.
    s.updateSource = std::make_shared<AppUpdateSource>(
        s.store,
        [] {
          const ContentSlots& slots = contentSlots();
          if (!slots.source || !slots.source->storedReader) return std::optional<std::string>();
          return slots.source->storedReader->openedId();
        },
        [] { return contentSlots().lastOutcome; }, [] { return AppContentSource::applyPending(); });
    render::tovikRenderHost().services.defaultAppUpdate = s.updateSource;
    source->transport = makeContentTransport(*config);
    source->blobHashOf = [](const std::string& path) -> std::optional<std::string> {
      const ContentSlots& slots = contentSlots();
      if (!slots.source || !slots.source->storedReader) return std::nullopt;
      return slots.source->storedReader->blobHashOf(path);
    };
    // Both readers get the same key pair and trusted roots; they differ only in where their
    // revisions come from.
    const platform::X25519KeyPair keys = platform::X25519KeyPair::fromSeed(config->buildPrivateKey);
    source->storedReader = std::make_shared<RevisionContentReader>(std::make_shared<StoredRevisionSource>(s.store), keys,
                                                                   config->trustedRoots);
    source->seedReader = std::make_shared<RevisionContentReader>(std::make_shared<BundledRevisionSource>(assets, root),
                                                                 keys, config->trustedRoots);
  } catch (const std::exception&) {
    // A failure part-way, for example while making the second reader, drops both, so the source is
    // not left with just one of them.
    clearRevisionReaders();
    co_return;
  }
  // Reached only with store, readers and update source in place, because startRuntime_ uses those
  // slots without testing them.
  base::Future<void> started = startRuntime_();
  co_await started;
}

base::Future<void> AppContentSource::startRuntime_() {
  ContentSlots& s = contentSlots();
  std::shared_ptr<RevisionStore> store = s.store;
  std::shared_ptr<RevisionContentReader> stored = s.source->storedReader;
  std::shared_ptr<AppUpdateSource> updates = s.updateSource;
  try {
    // Safe mode is decided first because it ends the start phase: no start is noted and no check
    // is launched, and the safeMode flag also keeps poll_ from checking later.
    if (SafeMode(contentEnvironment(), contentSupportFolder()).claim()) {
      s.safeMode = true;
      store->escapeToSeed();
      stored->invalidate();
      (void)updates->refresh();
      co_return;
    }
    if (store->load().current) {
      base::Future<bool> opens = storedRevisionOpens(stored);
      if (!co_await opens) {
        // A current revision that gives no manifest, or throws while being read, is discarded
        // before noteStart, so the start is noted on the store as it stands afterwards. Here and
        // below, invalidate follows the store change so that the reader does not go on with the
        // revision it had opened.
        store->discardForeign();
        stored->invalidate();
      }
    }
    // The order matters: this start is noted before the store judges whether to roll back.
    // noteHealthy is the counterpart that reports a good start.
    store->noteStart();
    if (store->rollBackIfUnhealthy()) stored->invalidate();
    (void)lookForUpdate_(*s.config, store);
    (void)updates->refresh();
  } catch (const std::exception&) {
    // The start phase ends quietly; the readers stay in place.
  }
}

// startRuntime_ does not await this check, so attach can complete without waiting for its outcome.
base::Future<void> AppContentSource::lookForUpdate_(RuntimeContentConfig config, std::shared_ptr<RevisionStore> store) {
  try {
    const base::TimePoint started = base::EventLoop::current().now();
    base::Future<UpdateOutcome> asked = ask_(config, store, std::nullopt);
    const UpdateOutcome outcome = co_await asked;
    const UpdateSettings& update = config.update;
    if (outcome != UpdateOutcome::installed || update.policy == UpdatePolicy::manual) co_return;
    // With an apply window of 5 seconds, a revision installed after 4 seconds is applied to the
    // running interface, and so is one at exactly 5. After 6 seconds only the immediate policy
    // still applies it; otherwise it stays in the store for later. The manual policy has already
    // returned above.
    const bool inWindow = base::EventLoop::current().now() - started <= update.applyWindow;
    if (inWindow || update.policy == UpdatePolicy::immediate) {
      base::Future<void> applied = applyPending();
      co_await applied;
    }
  } catch (const std::exception&) {
    // The start-up check reports nothing.
  }
}

base::Future<UpdateOutcome> AppContentSource::ask_(RuntimeContentConfig config, std::shared_ptr<RevisionStore> store,
                                                   std::optional<base::Duration> limit) {
  ContentSlots& s = contentSlots();
  // A check asked for while one runs in this process waits for that one's outcome: two runs for
  // one revision would share its staging folder.
  if (!s.runningCheck || s.runningCheck->isReady())
    s.runningCheck = runCheck_(std::move(config), std::move(store));
  // A caller that joins a running check gets that run's result, and its own config and store go
  // unused. The slot keeps the future too: a poll that gives up after 600 seconds leaves it there,
  // so the next caller joins the same run.
  base::Future<UpdateOutcome> run = *s.runningCheck;
  // Only the limited form turns an exception into unavailable. An unlimited run throws it out of
  // the await below, past the recording of the outcome, and lookForUpdate_ catches it.
  base::Future<UpdateOutcome> checked = limit ? withinLimit(run, *limit) : run;
  const UpdateOutcome outcome = co_await checked;
  ContentSlots& slots = contentSlots();
  // Each caller records what it saw itself, so a poll that timed out stores stillRunning until a
  // later outcome replaces it.
  slots.lastOutcome = outcome;
  if (slots.updateSource) {
    slots.updateSource->setLastCheckTime(std::chrono::system_clock::now());
    (void)slots.updateSource->refresh();
  }
  co_return outcome;
}

base::Future<UpdateOutcome> AppContentSource::runCheck_(RuntimeContentConfig config,
                                                        std::shared_ptr<RevisionStore> store) {
  auto updater = std::make_shared<RevisionUpdater>(
      store, makeContentTransport(config), config.trustedRoots,
      std::make_shared<BundledRevisionSource>(contentAssets(), RuntimeProjectConfig::projectRoot()));
  base::Future<UpdateOutcome> checked = updater->check();
  const UpdateOutcome outcome = co_await checked;
  // Skipped images are fetched after the check, and the outcome does not wait for them. The
  // updater is handed over as a shared pointer parameter, which keeps it alive in the filler's
  // frame once this coroutine has returned.
  if (!updater->lastSkipped().empty()) {
    (void)[](std::shared_ptr<RevisionUpdater> filler) -> base::Future<void> {
      try {
        base::Future<int> filled = filler->fillSkipped();
        co_await filled;
      } catch (const std::exception&) {
        // Skipped images are fetched on demand instead.
      }
    }(updater);
  }
  co_return outcome;
}

base::Future<void> AppContentSource::applyPending() {
  ContentSlots& s = contentSlots();
  std::shared_ptr<TovikContentSource> source = s.source;
  if (!source || !source->storedReader) co_return;
  // Held in a local pointer so the reader outlives the wait below even if the slots are cleared
  // meanwhile.
  std::shared_ptr<RevisionContentReader> stored = source->storedReader;
  std::optional<std::string> shown = stored->openedId();
  // While the stored reader has opened nothing, the installed seed's revision id stands for what
  // is shown.
  if (!shown && source->seedReader) {
    std::shared_ptr<RevisionContentReader> seed = source->seedReader;
    try {
      base::Future<std::optional<platform::RevisionManifestPayload>> current = seed->current();
      const std::optional<platform::RevisionManifestPayload> payload = co_await current;
      if (payload) shown = payload->revisionId;
    } catch (const std::exception&) {
      // A seed that does not open shows nothing of its own.
    }
  }
  std::optional<std::string> wanted;
  if (s.store) {
    const RevisionStoreState state = s.store->load();
    if (state.current) wanted = state.current->revisionId;
  }
  // Shown r1 and stored r1 changes nothing; shown r1 and stored r2 reloads. The separate test for
  // none is needed because two empty optionals compare equal, and a store without a current
  // revision must reload as well. The generation is raised last, since that makes documents be
  // read again, and by then the reader and ambient data must be renewed.
  if (!wanted || wanted != shown) {
    stored->invalidate();
    reloadAmbientData();
    s.generation->setValue(s.generation->value() + 1);
  }
  if (s.updateSource) (void)s.updateSource->refresh();
}

// Can be called before attach: fields whose slot is still empty keep their defaults, and the
// future returned is already complete.
base::Future<ContentStatus> AppContentSource::status() {
  const ContentSlots& s = contentSlots();
  ContentStatus status;
  if (s.config) status.project = s.config->projectId;
  if (s.store) {
    const RevisionStoreState state = s.store->load();
    if (state.current) {
      status.revision = state.current->revisionId;
      status.revisionNumber = state.current->revision;
    }
    if (state.previous) status.previous = state.previous->revisionId;
    status.rejected = state.rejected;
    status.failedStarts = static_cast<int>(state.startsWithoutSuccess);
  }
  if (s.lastOutcome) status.lastCheck = nameOf(*s.lastOutcome);
  return base::makeReadyFuture(std::move(status));
}

base::Future<void> AppContentSource::noteHealthy() {
  ContentSlots& s = contentSlots();
  // Set before the store is touched, so notedHealthy() gives true even when there is no store or
  // its update throws.
  s.healthyNoted = true;
  try {
    if (s.store) s.store->noteHealthy();
  } catch (const std::exception&) {
    // The next start counts again; nothing is lost but the mark.
  }
  return base::makeReadyFuture();
}

void AppContentSource::suspend() {
  contentSlots().resumed = false;
  poller_().suspend();
}

void AppContentSource::resume() {
  contentSlots().resumed = true;
  poller_().resume();
}

bool AppContentSource::polling() {
  const ContentSlots& s = contentSlots();
  // Worked out from the slots, not asked of the poller; without a poll interval it is false even
  // between resume and suspend.
  return s.config && s.store && !s.safeMode && s.resumed && s.config->update.pollInterval.has_value();
}

bool AppContentSource::notedHealthy() { return contentSlots().healthyNoted; }

std::shared_ptr<AppUpdateSource> AppContentSource::updateSource() { return contentSlots().updateSource; }

std::shared_ptr<RevisionStore> AppContentSource::store() { return contentSlots().store; }

render::TovikViewLoader AppContentSource::viewLoader() {
  const std::shared_ptr<TovikContentSource>& source = contentSlots().source;
  if (!source || !source->storedReader) return nullptr;
  // source refers into the slots, but the capture copies the shared pointer, so a loader already
  // handed out keeps its source alive after a reset.
  return [source](const std::string& viewPath) { return source->loadView(viewPath); };
}

std::shared_ptr<quillon::ValueNotifier<int>> AppContentSource::generation() { return contentSlots().generation; }

void AppContentSource::reloadContent() {
  ContentSlots& s = contentSlots();
  // Raises the generation without invalidating the stored reader or comparing revisions, unlike
  // applyPending.
  s.generation->setValue(s.generation->value() + 1);
}

void AppContentSource::resetForTesting() {
  ContentSlots& s = contentSlots();
  if (s.poller) s.poller->suspend();
  // The render host's bundle and update source are cleared only while they are still the ones from
  // these slots, so replacements set by someone else stay.
  if (render::tovikRenderHost().services.contentBundle == s.bundle)
    render::tovikRenderHost().services.contentBundle = nullptr;
  if (s.updateSource && render::tovikRenderHost().services.defaultAppUpdate == s.updateSource) {
    render::tovikRenderHost().services.defaultAppUpdate = nullptr;
  }
  render::tovikRenderHost().content.contentRoot.reset();
  render::tovikRenderHost().content.contentGeneration.reset();
  // Assigning fresh slots also drops the host replacements, the poller and the hold on a running
  // check.
  s = ContentSlots{};
}

}  // namespace tovik::app
