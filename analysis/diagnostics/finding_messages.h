#pragma once

// A finding's message in English and in Russian, as an analyser's table of messages gives it.

#include <string>

namespace tovik::analysis {

struct FindingMessages {
  std::string english;
  std::string russian;
};

}  // namespace tovik::analysis
