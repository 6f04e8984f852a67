/*
 * Reads the command line into StudioOptions in one pass, passing over arguments it does not know.
 * A bad value sets `error` without ending the pass, so the last bad value's message is the one
 * kept.
 */
#include "app/entry/studio_options.h"

#include <charconv>

namespace tovik::app {
namespace {

std::optional<std::string> valueOf(const std::string& argument, const std::string& name) {
  const std::string prefix = name + "=";
  // Matches at the start only: "--frames=12" gives "12", "--frames=" an empty text, and "--frames"
  // alone no value.
  if (argument.rfind(prefix, 0) != 0) return std::nullopt;
  return argument.substr(prefix.size());
}

}  // namespace

StudioOptions StudioOptions::parse(const std::vector<std::string>& arguments) {
  StudioOptions options;
  for (const std::string& argument : arguments) {
    if (argument == "--preview") options.preview = true;
    if (auto dir = valueOf(argument, "--headless")) {
      if (dir->empty()) options.error = "--headless needs a folder";
      options.headlessDirectory = *dir;
    }
    if (auto frames = valueOf(argument, "--frames")) {
      int count = 0;
      const auto [end, failure] = std::from_chars(frames->data(), frames->data() + frames->size(), count);
      // The end check refuses trailing text: "12x" reads as 12 but stops at the "x".
      if (failure != std::errc() || end != frames->data() + frames->size() || count < 1 || count > 999) {
        options.error = "--frames needs a number from 1 to 999";
      } else {
        options.frames = count;
      }
    }
    if (auto file = valueOf(argument, "--screenshot")) {
      if (file->empty()) options.error = "--screenshot needs a file";
      options.screenshot = *file;
    }
  }
  return options;
}

}  // namespace tovik::app
