#include "preview_engine/native_host/native_plugin_host.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <map>

#include "base/loop/event_loop.h"
#include "preview_engine/native_host/plugin_task_ledger.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/texture_registrar.h"

namespace tovik::preview_engine {

// An in-process guest engine as a library holds it: the engine and the state behind the
// handle of its messenger.
struct NativeHostGuestEngine;

struct NativePluginHost::State {
  Setup setup;
  std::u16string commandLine;
  TovikPluginHost handle{};
  void* library = nullptr;
  // Shared with the handles of the guest engines; the loop's and the frames' tasks reach it weakly.
  std::shared_ptr<PluginTaskLedger> tasks = std::make_shared<PluginTaskLedger>();
  std::vector<std::pair<void*, void (*)(void*)>> plugins;
  std::map<void*, std::unique_ptr<NativeHostGuestEngine>> guestEngines;
};

struct NativeHostGuestEngine {
  NativePluginHost::State* owner = nullptr;
  std::unique_ptr<InProcessGuestEngineHost> engine;
  NativePluginHost::State state;
};

namespace {

using NativeHostState = NativePluginHost::State;

NativeHostState& nativeHostState(void* context) { return *static_cast<NativeHostState*>(context); }

std::u16string nativeHostCommandLine(const std::vector<std::string>& arguments) {
  std::string joined = "tovik_studio";
  for (const std::string& argument : arguments) joined += " " + argument;
  std::u16string out;
  for (size_t i = 0; i < joined.size();) {
    const auto lead = uint8_t(joined[i]);
    uint32_t point = lead;
    size_t length = 1;
    if (lead >= 0xF0) {
      point = lead & 0x07;
      length = 4;
    } else if (lead >= 0xE0) {
      point = lead & 0x0F;
      length = 3;
    } else if (lead >= 0xC0) {
      point = lead & 0x1F;
      length = 2;
    }
    if (i + length > joined.size()) break;
    for (size_t k = 1; k < length; ++k) point = point << 6 | (uint8_t(joined[i + k]) & 0x3F);
    if (point >= 0x10000) {
      point -= 0x10000;
      out.push_back(char16_t(0xD800 + (point >> 10)));
      out.push_back(char16_t(0xDC00 + (point & 0x3FF)));
    } else {
      out.push_back(char16_t(point));
    }
    i += length;
  }
  return out;
}

void nativeHostSetMessageHandler(void* context, const char* channel, TovikMessageHandler handler,
                                 void* handlerContext) {
  NativeHostState& state = nativeHostState(context);
  if (!handler) {
    state.setup.pluginMessenger->setMessageHandler(channel, nullptr);
    return;
  }
  state.setup.pluginMessenger->setMessageHandler(
      channel, [handler, handlerContext](const quillon::MessageBytes& message, quillon::BinaryReply reply) {
        handler(handlerContext, message.data(), message.size(), &reply);
      });
}

void nativeHostSend(void* context, const char* channel, const uint8_t* message, size_t size) {
  nativeHostState(context).setup.pluginMessenger->send(channel, quillon::MessageBytes(message, message + size));
}

void nativeHostReply(void*, void* replyToken, const uint8_t* message, size_t size) {
  auto& reply = *static_cast<quillon::BinaryReply*>(replyToken);
  if (!reply) return;
  if (message) {
    reply(quillon::MessageBytes(message, message + size));
  } else {
    reply(std::nullopt);
  }
}

// The plug-in's task entered in the ledger, and what runs it where it is due. One dropped unrun
// there (the loop ended first) stays in the ledger, which runs it as the host ends.
std::function<void()> nativeHostLedgerTask(const std::shared_ptr<PluginTaskLedger>& ledger, TovikTask task,
                                           void* taskContext) {
  const uint64_t id = ledger->add(task, taskContext);
  return [tasks = std::weak_ptr<PluginTaskLedger>(ledger), id] {
    if (const std::shared_ptr<PluginTaskLedger> held = tasks.lock()) held->run(id);
  };
}

void nativeHostPost(void* context, TovikTask task, void* taskContext) {
  NativeHostState& state = nativeHostState(context);
  state.setup.loop->postFromAnyThread(nativeHostLedgerTask(state.tasks, task, taskContext));
}

void nativeHostLog(void*, const char* line) { std::fprintf(stderr, "%s\n", line); }

void nativeHostAdopt(void* context, void* plugin, void (*destroy)(void*)) {
  nativeHostState(context).plugins.emplace_back(plugin, destroy);
}

// A lent frame becomes the texture's pixel buffer; the registrar copies it once and gives it back.
int64_t nativeHostRegisterTexture(void* context, TovikAcquireSurface acquire, void* textureContext) {
  NativeHostState& state = nativeHostState(context);
  if (!state.setup.textures) return -1;
  auto buffer = std::make_shared<quillon::PixelBuffer>();
  return state.setup.textures->registerTexture(std::make_shared<quillon::PixelBufferTexture>(
      [acquire, textureContext, buffer](size_t, size_t) -> const quillon::PixelBuffer* {
        TovikSurfaceFrame frame{};
        if (!acquire(textureContext, &frame) || !frame.pixels) return nullptr;
        *buffer = quillon::PixelBuffer{frame.pixels, frame.width, frame.height,
                                       quillon::PixelBufferFormat::premultipliedArgb, frame.rowBytes, nullptr};
        if (frame.release) {
          buffer->release = [release = frame.release, releaseContext = frame.releaseContext] {
            release(releaseContext);
          };
        }
        return buffer.get();
      }));
}

void nativeHostMarkFrame(void* context, int64_t textureId) {
  NativeHostState& state = nativeHostState(context);
  quillon::TextureRegistrar* textures = state.setup.textures;
  if (!textures) return;
  // On the loop's own thread the views hear of the frame now, not a loop turn later.
  if (base::EventLoop::currentOrNull() == state.setup.loop) {
    textures->markTextureFrameAvailable(textureId);
    return;
  }
  state.setup.loop->postFromAnyThread([textures, textureId] { textures->markTextureFrameAvailable(textureId); });
}

void nativeHostUnregisterTexture(void* context, int64_t textureId) {
  NativeHostState& state = nativeHostState(context);
  if (state.setup.textures) state.setup.textures->unregisterTexture(textureId);
}

void nativeHostSetWindowTitle(void* context, const char* title) {
  NativeHostState& state = nativeHostState(context);
  if (state.setup.setWindowTitle) state.setup.setWindowTitle(title ? title : "");
}

void nativeHostMaximizeWindow(void* context) {
  NativeHostState& state = nativeHostState(context);
  if (state.setup.maximizeWindow) state.setup.maximizeWindow();
}

void nativeHostCloseWindow(void* context) {
  NativeHostState& state = nativeHostState(context);
  if (state.setup.closeWindow) state.setup.closeWindow();
}

// The messenger, task and log functions of a handle over `state`.
void nativeHostFillMessenger(TovikPluginHost& handle, NativeHostState& state) {
  handle.version = TOVIK_PLUGIN_HOST_VERSION;
  handle.context = &state;
  handle.setMessageHandler = nativeHostSetMessageHandler;
  handle.send = nativeHostSend;
  handle.reply = nativeHostReply;
  handle.postToPlatformThread = nativeHostPost;
  handle.log = nativeHostLog;
}

void* nativeHostCreateGuestEngine(void* context, uint32_t widthPx, uint32_t heightPx, const char* const* arguments,
                                  size_t argumentCount, TovikPluginHost* engineHandle, int32_t* noWindow) {
  NativeHostState& state = nativeHostState(context);
  if (!state.setup.createGuestEngine || !engineHandle) return nullptr;
  std::vector<std::string> entry;
  for (size_t i = 0; i < argumentCount; ++i) {
    if (arguments[i]) entry.emplace_back(arguments[i]);
  }
  std::unique_ptr<InProcessGuestEngineHost> engine;
  try {
    engine = state.setup.createGuestEngine(widthPx, heightPx, entry);
  } catch (const GuestWindowUnavailable&) {
    if (noWindow) *noWindow = 1;
    return nullptr;
  }
  if (!engine) return nullptr;
  auto record = std::make_unique<NativeHostGuestEngine>();
  record->state.setup.pluginMessenger = engine->pluginMessenger();
  record->state.setup.loop = state.setup.loop;
  record->state.tasks = state.tasks;
  record->owner = &state;
  record->engine = std::move(engine);
  *engineHandle = TovikPluginHost{};
  nativeHostFillMessenger(*engineHandle, record->state);
  void* key = record.get();
  state.guestEngines[key] = std::move(record);
  return key;
}

NativeHostGuestEngine& nativeHostGuestEngine(void* engine) { return *static_cast<NativeHostGuestEngine*>(engine); }

void nativeHostPlaceGuestEngine(void* engine, int32_t x, int32_t y, int32_t width, int32_t height, int32_t shown) {
  nativeHostGuestEngine(engine).engine->place(x, y, width, height, shown != 0);
}

void nativeHostRequestGuestEngineFrame(void* engine, TovikTask task, void* taskContext) {
  NativeHostGuestEngine& record = nativeHostGuestEngine(engine);
  record.engine->afterNextFrame(nativeHostLedgerTask(record.state.tasks, task, taskContext));
}

void nativeHostDestroyGuestEngine(void* engine) {
  auto* record = static_cast<NativeHostGuestEngine*>(engine);
  auto& engines = record->owner->guestEngines;
  const auto found = engines.find(record);
  if (found == engines.end()) return;
  std::unique_ptr<NativeHostGuestEngine> taken = std::move(found->second);
  engines.erase(found);
  // The engine goes before the messenger state its last tasks may still reach.
  taken->engine.reset();
}

}  // namespace

NativePluginHost::NativePluginHost(Setup setup) : state_(std::make_unique<State>()) {
  state_->setup = std::move(setup);
  state_->commandLine = nativeHostCommandLine(state_->setup.arguments);
  TovikPluginHost& handle = state_->handle;
  nativeHostFillMessenger(handle, *state_);
  handle.commandLine = state_->commandLine.c_str();
  handle.hasHostView = state_->setup.hasHostView ? 1 : 0;
  handle.guestExecutable = state_->setup.guestExecutable.empty() ? nullptr : state_->setup.guestExecutable.c_str();
  handle.adoptPlugin = nativeHostAdopt;
  handle.registerTexture = nativeHostRegisterTexture;
  handle.markTextureFrameAvailable = nativeHostMarkFrame;
  handle.unregisterTexture = nativeHostUnregisterTexture;
  const bool hasWindow = state_->setup.setWindowTitle || state_->setup.maximizeWindow || state_->setup.closeWindow;
  handle.setWindowTitle = hasWindow ? nativeHostSetWindowTitle : nullptr;
  handle.maximizeWindow = hasWindow ? nativeHostMaximizeWindow : nullptr;
  handle.closeWindow = hasWindow ? nativeHostCloseWindow : nullptr;
  if (state_->setup.createGuestEngine) {
    handle.createGuestEngine = nativeHostCreateGuestEngine;
    handle.placeGuestEngine = nativeHostPlaceGuestEngine;
    handle.requestGuestEngineFrame = nativeHostRequestGuestEngineFrame;
    handle.destroyGuestEngine = nativeHostDestroyGuestEngine;
  }
}

NativePluginHost::~NativePluginHost() {
  for (auto it = state_->plugins.rbegin(); it != state_->plugins.rend(); ++it) it->second(it->first);
  // Engines a plug-in left behind.
  while (!state_->guestEngines.empty()) nativeHostDestroyGuestEngine(state_->guestEngines.begin()->first);
  // Tasks still handed in run now, once each, so their contexts are freed; a plug-in's task
  // already finds its plug-in gone, as it would on a loop that outlives the host.
  state_->tasks->runAll();
}

bool NativePluginHost::load(const std::string& libraryPath, const char* registerExport, std::string& error) {
  if (!state_->library) state_->library = ::dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!state_->library) {
    const char* reason = ::dlerror();
    error = reason ? reason : ("cannot load " + libraryPath);
    return false;
  }
  auto* registerWith = reinterpret_cast<void (*)(const TovikPluginHost*)>(::dlsym(state_->library, registerExport));
  if (!registerWith) {
    error = libraryPath + " has no " + registerExport;
    return false;
  }
  registerWith(&state_->handle);
  return true;
}

void* NativePluginHost::symbol(const char* name) const {
  return state_->library ? ::dlsym(state_->library, name) : nullptr;
}

std::string nativePluginPath(const std::string& fileName) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0) return fileName;
  std::string folder(buffer, size_t(length));
  folder = folder.substr(0, folder.rfind('/'));
  const std::string beside = folder + "/" + fileName;
  if (::access(beside.c_str(), R_OK) == 0) return beside;
  return folder.substr(0, folder.rfind('/')) + "/native/" + fileName;
}

}  // namespace tovik::preview_engine
