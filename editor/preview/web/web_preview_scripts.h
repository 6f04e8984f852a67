#pragma once

#include <string>
#include <string_view>

namespace tovik::editor {

// Records the page's script errors in window.__tovikErrors.
const std::string& webPreviewErrorCaptureScript();
// Sends a cross-origin fetch that the browser refused again through the server's proxy route.
const std::string& webPreviewFetchRelayScript();
// Connects the page to the server's bridge route: element tree, picking, highlight, screen
// facts, appearance, locale and variables.
const std::string& webPreviewBridgeScript();

// The bridge script before the last "</body>" (else at the end), then the two head scripts
// after the first "<head>" (else at the very start).
std::string injectWebPreviewBridge(std::string_view html);

}  // namespace tovik::editor
