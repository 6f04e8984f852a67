#pragma once

// The handle the studio program gives a native plug-in library. The libraries hold no copy of
// the toolkit: every message, every task for the platform thread and every log line goes
// through these functions. Plain C, so that the library and the program need not agree on
// anything but this layout.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TOVIK_PLUGIN_HOST_VERSION 3

// Called on the platform thread with one message of `channel`. The handler must answer it
// exactly once with `reply`, passing the reply token it was given.
typedef void (*TovikMessageHandler)(void* handlerContext, const uint8_t* message, size_t size, void* replyToken);
typedef void (*TovikTask)(void* taskContext);
// One frame of a texture as its library lends it: premultiplied 8-bit pixels in the toolkit's
// own layout (native-endian ARGB words, so B, G, R, A bytes here), `rowBytes` apart. They stay
// valid and unchanged until `release` is called with `releaseContext`, which the engine does
// exactly once, as soon as it has copied them.
typedef struct TovikSurfaceFrame {
  const uint8_t* pixels;
  size_t width;
  size_t height;
  size_t rowBytes;
  void (*release)(void* releaseContext);
  void* releaseContext;
} TovikSurfaceFrame;
// Lends the texture's newest frame that was not lent yet; 0 when there is none, and the engine
// keeps showing the frame it copied last.
typedef int32_t (*TovikAcquireSurface)(void* textureContext, TovikSurfaceFrame* frame);

typedef struct TovikPluginHost {
  uint32_t version;
  void* context;
  // The process's command line as it was started, in UTF-16 (null-terminated).
  const char16_t* commandLine;
  // Non-zero when the engine has a view inside a top-level window to show a preview next to.
  int32_t hasHostView;
  // The program a guest process runs; null: this program (/proc/self/exe).
  const char* guestExecutable;
  // A null handler removes the channel's handler.
  void (*setMessageHandler)(void* context, const char* channel, TovikMessageHandler handler, void* handlerContext);
  // Sends a message to the toolkit's side of `channel`; no answer is awaited.
  void (*send)(void* context, const char* channel, const uint8_t* message, size_t size);
  // Answers a handled message; a null `message` answers "not handled".
  void (*reply)(void* context, void* replyToken, const uint8_t* message, size_t size);
  // Any thread: runs `task` on the platform thread soon, exactly once. One the engine's loop did
  // not get to runs as the engine goes away, after its plug-ins are destroyed.
  void (*postToPlatformThread)(void* context, TovikTask task, void* taskContext);
  void (*log)(void* context, const char* line);
  // The texture registrar; ids are 0 or more, -1 when nothing was registered.
  int64_t (*registerTexture)(void* context, TovikAcquireSurface acquire, void* textureContext);
  // Any thread; on the platform thread the texture's views hear of it at once.
  void (*markTextureFrameAvailable)(void* context, int64_t textureId);
  void (*unregisterTexture)(void* context, int64_t textureId);
  // Hands the plug-in object to the engine, which destroys it with `destroy` on the platform
  // thread when the engine goes away.
  void (*adoptPlugin)(void* context, void* plugin, void (*destroy)(void* plugin));
  // The engine's top-level window; each is null when there is none (a guest, a headless run).
  void (*setWindowTitle)(void* context, const char* utf8Title);
  void (*maximizeWindow)(void* context);
  // Asks the window to close, as its close button does.
  void (*closeWindow)(void* context);

  // Guest engines inside this process; each is null when the program cannot run one.
  // Starts the guest program as a second engine of the toolkit at the given size in pixels, with
  // its entry arguments, and fills `engine` with the handle of that engine's messenger (its
  // context is the engine). Null when the engine could not start; `noWindow` is then set to 1
  // when it was the engine's window that could not be made.
  void* (*createGuestEngine)(void* context, uint32_t widthPx, uint32_t heightPx, const char* const* arguments,
                             size_t argumentCount, struct TovikPluginHost* engine, int32_t* noWindow);
  // Lays the engine's window over a rectangle of the top-level window (pixels), or hides it
  // when `shown` is 0.
  void (*placeGuestEngine)(void* engine, int32_t x, int32_t y, int32_t width, int32_t height, int32_t shown);
  // Runs `task` once on the platform thread after the engine's next frame; at the latest as the
  // engine, or the engine it was made by, goes away.
  void (*requestGuestEngineFrame)(void* engine, TovikTask task, void* taskContext);
  void (*destroyGuestEngine)(void* engine);
} TovikPluginHost;

#ifdef __cplusplus
}
#endif
