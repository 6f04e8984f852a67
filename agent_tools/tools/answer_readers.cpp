/*
 * Each reader tests for an object, then the key, then the value's type, so the value is fetched
 * only once it is known to fit.
 */
#include "agent_tools/tools/answer_readers.h"

#include "base/json/json.h"

namespace tovik::agent_tools {

std::optional<std::string> answerText(const base::Json& answer, const char* key) {
  if (!answer.is_object() || !answer.contains(key) || !answer[key].is_string()) return std::nullopt;
  return answer[key].get<std::string>();
}

std::string answerTextOr(const base::Json& answer, const char* key, std::string fallback) {
  return answerText(answer, key).value_or(std::move(fallback));
}

// A result of 0 can mean a real zero, a missing key or a non-integer such as 2.5.
long long answerInteger(const base::Json& answer, const char* key) {
  if (!answer.is_object() || !answer.contains(key) || !answer[key].is_number_integer()) return 0;
  return answer[key].get<long long>();
}

bool answerIsTrue(const base::Json& answer, const char* key) {
  return answer.is_object() && answer.contains(key) && answer[key].is_boolean() && answer[key].get<bool>();
}

// The reference points into the answer, which must outlive it, or to one shared empty array.
const base::Json& answerList(const base::Json& answer, const char* key) {
  static const base::Json kEmpty = base::Json::array();
  if (!answer.is_object() || !answer.contains(key) || !answer[key].is_array()) return kEmpty;
  return answer[key];
}

}  // namespace tovik::agent_tools
