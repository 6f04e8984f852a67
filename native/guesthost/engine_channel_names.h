#pragma once

// The calls the studio makes of the guest host library on its engine channel, each carrying an
// engine's handle except the first and the last. The library and the studio's engine client both
// spell them from here, beside the bridge's own names that "sendToGuest" carries to the guest.
namespace tovik::guesthost::engine_call {
inline constexpr const char* createEngine = "createEngine";
inline constexpr const char* sendToGuest = "sendToGuest";
inline constexpr const char* resize = "resize";
inline constexpr const char* sendPointer = "sendPointer";
inline constexpr const char* sendKey = "sendKey";
inline constexpr const char* setVisible = "setVisible";
inline constexpr const char* setLifecycleState = "setLifecycleState";
inline constexpr const char* activateRendering = "activateRendering";
inline constexpr const char* shutdownEngine = "shutdownEngine";
inline constexpr const char* shutdownAll = "shutdownAll";
}  // namespace tovik::guesthost::engine_call
