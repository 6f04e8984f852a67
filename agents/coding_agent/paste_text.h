#pragma once

#include <string>
#include <string_view>

namespace tovik::agents {

// Text made safe to go inside one bracketed paste: every control character other than a line
// break or a tab is shown as its control picture (ESC as "␛"), so no file text can end the
// paste or act as a key. Line ends become "\n" and malformed UTF-8 becomes U+FFFD.
std::string pasteSafeText(std::string_view text);

// The text between the bracketed-paste markers, made safe as above.
std::string bracketedPaste(std::string_view text);

}  // namespace tovik::agents
