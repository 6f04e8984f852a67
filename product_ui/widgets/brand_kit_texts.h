#pragma once

#include <string>

namespace tovik::product_ui {

// The native texts of the brand kits screen and the kit editor, in English or Russian; a key it
// does not know is shown as itself.
std::string brandKitText(const std::string& key, bool russian);

// The delete confirmation's text for a kit of that name.
std::string brandKitDeleteQuestion(const std::string& name, bool russian);

}  // namespace tovik::product_ui
