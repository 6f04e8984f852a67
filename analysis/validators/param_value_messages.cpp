/*
 * Words the warnings for parameter values of the wrong form or outside an allowed list, as English
 * and Russian pairs. The functions do no checking: the caller has already decided that the value
 * failed, and both key and value are quoted back unchanged.
 */
#include "analysis/validators/param_value_messages.h"

namespace tovik::analysis {

FindingMessages numberExpectedMessages(const std::string& key, const std::string& value) {
  return {"Expected a number for '" + key + "', got '" + value + "'",
          "У “" + key + "” ожидается число, а получено “" + value + "”"};
}

FindingMessages integerExpectedMessages(const std::string& key, const std::string& value) {
  return {"Expected an integer for '" + key + "', got '" + value + "'",
          "У “" + key + "” ожидается целое число, а получено “" + value + "”"};
}

// The words true and false stay untranslated in the Russian text, since they are what has to be
// typed.
FindingMessages boolExpectedMessages(const std::string& key, const std::string& value) {
  return {"Expected 'true' or 'false' for '" + key + "', got '" + value + "'",
          "У “" + key + "” ожидается true или false, а получено “" + value + "”"};
}

FindingMessages durationExpectedMessages(const std::string& key, const std::string& value) {
  return {"Expected duration format (e.g. '300ms', '10s') for '" + key + "', got '" + value + "'",
          "У “" + key + "” ожидается длительность (например, “300ms”, “10s”), а получено “" + value + "”"};
}

// The text names the value before the key, the reverse of the parameter order, and all three
// arguments are strings, so a swapped call would still compile.
FindingMessages valueNotAllowedMessages(const std::string& key, const std::string& value,
                                        const std::string& allowed) {
  return {"Invalid value '" + value + "' for '" + key + "'. Allowed: " + allowed,
          "Недопустимое значение “" + value + "” у “" + key + "”. Допустимы: " + allowed};
}

}  // namespace tovik::analysis
