#pragma once

// The small Markdown writers every tool builds its result text with.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

// {"content": [{"type": "text", "text": text}], "isError": isError}.
base::Json mdResult(std::string text, bool isError = false);
std::string mdError(std::string_view message);
base::Json mdErrorResult(std::string_view message);
std::string mdH(std::string_view text, int level = 2);
std::string mdCodeSpan(std::string_view text);
std::string mdCode(std::string_view text, std::string_view lang = "tovik");
std::string mdLoc(const std::optional<std::string>& file, long long line, long long column);
std::string mdUsage(std::string_view toolName, const std::vector<std::string>& examples);
// The sections that are not blank, joined by one empty line, each kept as given.
std::string mdSections(const std::vector<std::string>& sections);
std::string mdBullets(const std::vector<std::string>& items);
std::string mdTable(const std::vector<std::string>& headers, const std::vector<std::vector<std::string>>& rows);

}  // namespace tovik::agent_tools
