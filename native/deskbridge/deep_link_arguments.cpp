#include "native/deskbridge/deep_link_arguments.h"

namespace tovik::deskbridge {
namespace {

// Splits as the Windows runtime does: spaces and tabs part arguments outside quotes; 2n
// backslashes before a quote give n and the quote toggles quoting, 2n+1 give n and a quote.
std::vector<std::string> splitDeskbridgeCommandLine(const std::string& line) {
  std::vector<std::string> arguments;
  std::string current;
  bool started = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\') {
      std::size_t run = 0;
      while (i + run < line.size() && line[i + run] == '\\') ++run;
      const bool beforeQuote = i + run < line.size() && line[i + run] == '"';
      current.append(beforeQuote ? run / 2 : run, '\\');
      if (beforeQuote && run % 2 == 1) current += '"';
      if (beforeQuote && run % 2 == 0) quoted = !quoted;
      i += beforeQuote ? run : run - 1;
      started = true;
    } else if (c == '"') {
      quoted = !quoted;
      started = true;
    } else if (quoted || (c != ' ' && c != '\t')) {
      current += c;
      started = true;
    } else if (started) {
      arguments.push_back(std::move(current));
      current.clear();
      started = false;
    }
  }
  if (started) arguments.push_back(std::move(current));
  return arguments;
}

}  // namespace

std::vector<std::string> deepLinkArguments(const std::string& commandLine) {
  std::vector<std::string> links;
  const std::vector<std::string> arguments = splitDeskbridgeCommandLine(commandLine);
  for (std::size_t i = 1; i < arguments.size(); ++i)
    if (arguments[i].rfind("tovik:", 0) == 0) links.push_back(arguments[i]);
  return links;
}

}  // namespace tovik::deskbridge
