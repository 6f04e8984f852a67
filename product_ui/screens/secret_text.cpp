/*
 * Overwrites secrets through a volatile pointer, so the compiler may not drop the writes as
 * useless before the clear.
 */
#include "product_ui/screens/secret_text.h"

namespace tovik::product_ui {

void wipeText(std::string& text) {
  volatile char* bytes = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
  text.clear();
}

const std::string& SecretText::text() const {
  static const std::string none;
  return text_ ? *text_ : none;
}

}  // namespace tovik::product_ui
