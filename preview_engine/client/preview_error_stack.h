#pragma once

#include <exception>
#include <string>

namespace tovik::preview_engine {

// A failure as the studio shows its stack: the error's kind and text, each error it was raised
// from on a line of its own, and the document being rendered, for example
// "TovikParseLimitError: Collection literals nest deeper than 256 levels\n    at tovik/main.tovik".
std::string previewErrorStack(const std::exception& error, const std::string& document);

}  // namespace tovik::preview_engine
