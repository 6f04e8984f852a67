#pragma once

namespace tovik::editor {

// What the preview panel's toolbar may offer for a back end: one flag per toolbar part.
struct BackendCapabilities {
  bool render = false;
  bool reload = false;
  bool setVariable = false;
  bool setEnvironment = false;
  bool setAppearance = false;
  bool highlightElement = false;
  bool selectMode = false;
  bool inspectTree = false;
  bool inspectScreen = false;
  bool screenshot = false;
  bool commitSelection = false;
  bool navigate = false;
  bool devicePresets = false;

  // Every part on, as the website back end reports.
  static BackendCapabilities all() {
    return {true, true, true, true, true, true, true, true, true, true, true, true, true};
  }
  bool operator==(const BackendCapabilities&) const = default;
};

}  // namespace tovik::editor
