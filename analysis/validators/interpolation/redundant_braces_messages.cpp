/*
 * Builds the English and Russian hint around one path: `user.name` yields `{user.name}` beside the
 * shorter `$user.name` in both.
 */
#include "analysis/validators/interpolation/redundant_braces_messages.h"

namespace tovik::analysis {

FindingMessages redundantBracesMessages(const std::string& path) {
  return {"'{" + path + "}' is a bare variable read — '$" + path + "' says the same thing shorter.",
          "“{" + path + "}” — это просто чтение переменной; “$" + path + "” короче и читается как ссылка."};
}

}  // namespace tovik::analysis
