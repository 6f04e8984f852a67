#pragma once

#include <memory>

namespace tovik::render {
class TovikDataLoaderInterface;
class TovikStringsController;
class TovikThemeController;
}  // namespace tovik::render

namespace tovik::preview_engine {

// The theme and strings of the previewed project: a guest running as its own process has no
// studio controllers, so it makes its own on the default scope; each ambient refresh then hands
// them the project's theme and strings files.
struct PreviewProjectAmbient {
  std::shared_ptr<render::TovikThemeController> theme;
  std::shared_ptr<render::TovikStringsController> strings;
};

// Makes the controllers that do not exist yet, reading through `loader`; never in the studio's
// own process, whose default scope holds the studio's chrome.
PreviewProjectAmbient makePreviewProjectAmbient(std::shared_ptr<render::TovikDataLoaderInterface> loader);

}  // namespace tovik::preview_engine
