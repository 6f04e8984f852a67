#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "project/manifest/ordered_entries.h"

namespace tovik::editor {

// One template's files by path relative to the template folder: those that read as UTF-8 text,
// and the others as bytes.
struct TemplateContent {
  project::OrderedEntries<std::string> texts;
  project::OrderedEntries<std::vector<std::uint8_t>> binaries;
};

}  // namespace tovik::editor
