#pragma once

// Small readers of the studio's map answers: a value of another type counts as absent.

#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

std::optional<std::string> answerText(const base::Json& answer, const char* key);
std::string answerTextOr(const base::Json& answer, const char* key, std::string fallback = {});
long long answerInteger(const base::Json& answer, const char* key);
bool answerIsTrue(const base::Json& answer, const char* key);
const base::Json& answerList(const base::Json& answer, const char* key);

}  // namespace tovik::agent_tools
