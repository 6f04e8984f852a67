#pragma once

#include <string>
#include <string_view>

namespace base {

// Full Unicode case mapping independent of any locale, as JavaScript's String#toUpperCase
// and #toLowerCase: "ß" → "SS", "ΣΑΣ" → "σας" (final sigma), "I" → "i" (never the Turkish
// dotless form). Unpaired surrogates (WTF-8) pass through unchanged.
std::string toUpperCase(std::string_view text);
std::string toLowerCase(std::string_view text);

}  // namespace base
