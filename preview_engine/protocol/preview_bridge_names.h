#pragma once

// The method names of the bridge between the studio and its guest preview process. Both
// processes spell them from here, so a name cannot differ between the sender and the receiver.
// The envelope that carries them, the studio's calls of the guest host library, is named in
// engine_channel_names.h, below this library where the guest host library reads it too.
#include "native/guesthost/engine_channel_names.h"

namespace tovik::preview_engine {

namespace engine_call = guesthost::engine_call;

// What the studio asks of the guest.
namespace bridge_command {
inline constexpr const char* openDocument = "openDocument";
inline constexpr const char* reloadDocument = "reloadDocument";
inline constexpr const char* updateContent = "updateContent";
inline constexpr const char* renderPreview = "renderPreview";
inline constexpr const char* setAppearance = "setAppearance";
inline constexpr const char* setEnvironment = "setEnvironment";
inline constexpr const char* captureScreenshot = "captureScreenshot";
inline constexpr const char* inspectState = "inspectState";
// Only the selected element's name and source, answered as a "state" without the variables.
inline constexpr const char* inspectSelection = "inspectSelection";
inline constexpr const char* records = "records";
inline constexpr const char* setState = "setState";
inline constexpr const char* highlightElement = "highlightElement";
inline constexpr const char* clearHighlight = "clearHighlight";
inline constexpr const char* inspectTree = "inspectTree";
inline constexpr const char* inspectScreen = "inspectScreen";
inline constexpr const char* setSelectMode = "setSelectMode";
inline constexpr const char* commitSelection = "commitSelection";
inline constexpr const char* refreshAmbient = "refreshAmbient";
inline constexpr const char* refreshAssets = "refreshAssets";
}  // namespace bridge_command

// What the guest tells the studio.
namespace bridge_event {
inline constexpr const char* ready = "ready";
inline constexpr const char* log = "log";
inline constexpr const char* error = "error";
inline constexpr const char* warning = "warning";
inline constexpr const char* navigate = "navigate";
inline constexpr const char* screenshot = "screenshot";
inline constexpr const char* state = "state";
inline constexpr const char* stateSet = "stateSet";
inline constexpr const char* bounds = "bounds";
inline constexpr const char* selected = "selected";
inline constexpr const char* records = "records";
// Sent by the guest host, never by a guest: the guest's connection ended.
inline constexpr const char* ended = "guesthost.ended";
}  // namespace bridge_event

}  // namespace tovik::preview_engine
