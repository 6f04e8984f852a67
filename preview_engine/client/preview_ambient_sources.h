#pragma once

#include <string>

#include "project/manifest/ordered_entries.h"

namespace tovik::preview_engine {

// The files directly in a data folder of the project that end in ".arb" or ".json", keyed by
// the name before the extension (after its last "_"): app_en.arb gives "en". Empty when the
// folder is missing.
project::OrderedEntries<std::string> scanDataDir(const std::string& projectDir, const std::string& relativeFolder);

// True when the project's "project.json" is a manifest that names a brand kit.
bool hasBrandKit(const std::string& projectDir);

// Theme layers and strings of the project for the renderer's controllers, when they exist.
void applyPreviewAmbientSources(const std::string& projectDir);

}  // namespace tovik::preview_engine
