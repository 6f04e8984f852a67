#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/components/fonts/font_problem_report.h"
#include "render/components/images/tovik_loader_functions.h"

namespace tovik::render {

class TovikDataLoaderInterface;

// The two readers a font registrar needs, taken from a loader that reads both texts and bytes.
struct FontFileReaders {
  TovikLoadBytes loadBytes;
  TovikLoadString loadString;
};

// None unless the loader also reads bytes.
std::optional<FontFileReaders> fontFileReadersOf(const std::shared_ptr<TovikDataLoaderInterface>& loader);

// A manifest's text; none when it is missing or its read fails, so a broken project registers nothing.
base::Future<std::optional<std::string>> readFontManifest(TovikLoadString loadString, std::string path);

// A font file's bytes; none when the read fails or the file is empty.
base::Future<std::optional<std::vector<std::uint8_t>>> readFontFile(TovikLoadBytes loadBytes, std::string path);

// Reads the file and registers it as one font of `family`; false, with the reason told to `report`
// under `subject` (for example: font "Brand"), when it cannot be read or is not a font.
base::Future<bool> registerFontFileOf(TovikLoadBytes loadBytes, std::string path, std::string family,
                                      std::string subject, TovikFontProblemReport report);

// Tells `report` when a manifest was read but holds no JSON object; a blank one is simply empty.
void reportUnusableFontManifest(const std::optional<std::string>& text, const std::string& path,
                                const TovikFontProblemReport& report);

// Whether a text holds something other than blanks.
bool tovikIsNonBlank(const std::string& text);

}  // namespace tovik::render
