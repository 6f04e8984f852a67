/*
 * Defines two data elements whose values need no session: the system's name with its modifier key
 * labels, and an image gallery that is constantly empty.
 */
#include <sys/utsname.h>

#include "base/text/case_mapping.h"
#include "product_ui/data/product_data_definitions.h"

namespace tovik::product_ui {

std::string hostPlatformName() {
  utsname name{};
  if (uname(&name) != 0) return "linux";
  // uname reports "Darwin" on macOS, which becomes "darwin" and then "macos"; other names are just
  // lower-cased, so "Linux" gives "linux".
  std::string system = base::toLowerCase(name.sysname);
  return system == "darwin" ? "macos" : system;
}

ProductDataDefinition hostPlatformDataDefinition() {
  ProductDataDefinition definition;
  definition.name = "HostPlatformData";
  definition.summary = "Publishes the system's name and its modifier key labels.";
  definition.outputs = {"os", "meta", "alt", "shift"};
  // The name is looked up on each call, and the labels follow from it, in the order of the
  // outputs.
  definition.values = [](const ProductDataInputs&) {
    const std::string os = hostPlatformName();
    const bool apple = os == "macos" || os == "ios";
    return std::vector<language::TovikValue>{
        language::TovikValue(os), language::TovikValue(apple ? "⌘" : "Ctrl"),
        language::TovikValue(apple ? "⌥" : "Alt"), language::TovikValue(apple ? "⇧" : "Shift")};
  };
  return definition;
}

ProductDataDefinition imageGalleryDataDefinition() {
  ProductDataDefinition definition;
  definition.name = "ImageGalleryData";
  definition.summary = "Publishes the generated images kept for reuse: none are kept.";
  definition.outputs = {"items", "count", "loading"};
  // Publishes an empty list, a count of 0 and loading false, so a document can bind to the gallery
  // without handling nulls.
  definition.values = [](const ProductDataInputs&) {
    return std::vector<language::TovikValue>{language::TovikValue(std::make_shared<language::TovikList>()),
                                             language::TovikValue(std::int64_t{0}),
                                             language::TovikValue(false)};
  };
  return definition;
}

}  // namespace tovik::product_ui
