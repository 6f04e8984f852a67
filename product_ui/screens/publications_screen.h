#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "product_ui/palette/command_palette.h"
#include "quillon/views/element.h"

namespace tovik::platform {
class PublicationsController;
class SavedFiles;
class Transfers;
struct PublicationApp;
}  // namespace tovik::platform

namespace tovik::product_ui {

// Asks where a file of the suggested name goes; none when the person cancelled.
using SaveLocationChooser =
    std::function<base::Future<std::optional<std::string>>(const std::string& suggestedName)>;
// The save dialog over the view at `context` (the studio's own dialog needs a place to show);
// `shown` ends when that view goes, and a dialog that would open later opens nothing then.
using ContextSaveLocationChooser = std::function<base::Future<std::optional<std::string>>(
    quillon::Element& context, base::LifetimeToken shown, const std::string& suggestedName)>;

// What the publications screen works with; the controller and registries outlive it.
struct PublicationsScreenInputs {
  platform::PublicationsController* publications = nullptr;
  std::function<void(const std::string& address)> openUrl;
  ContextSaveLocationChooser chooseSaveLocation;
  // False when the file is gone or the file manager could not be started.
  std::function<base::Future<bool>(const std::string& path)> revealInFileManager;
  platform::Transfers* transfers = nullptr;
  platform::SavedFiles* savedFiles = nullptr;
  MarkupLoader loadMarkup;
};

// The publication app's own key: project id, ":" and the target.
std::string publicationAppId(const platform::PublicationApp& app);
// Whether the address is an http or https one with a host: nothing else reaches the browser.
bool isWebAddress(const std::string& address);

// The actions of the publications document, tested in this order: "unpublish:", "download-artifact:",
// "reveal-artifact:", "open-url:". Unknown ids are ignored; anything else is not this screen's.
bool handlePublicationsAction(const std::string& action, const PublicationsScreenInputs& inputs,
                              const SaveLocationChooser& chooseSaveLocation);

// The screen: loads the publications when it is first shown and hosts "chrome/publications"; a
// one-line notice takes its place when the document cannot be shown.
quillon::ViewRef publicationsScreen(const PublicationsScreenInputs& inputs);

// The notice shown instead of the publications document.
quillon::ViewRef publicationsUnavailable(quillon::BuildContext& context);

}  // namespace tovik::product_ui
