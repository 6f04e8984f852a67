#pragma once

// The element vocabulary as the builders of a register declare it: each builder's parameter
// table, and the value types those tables may name. Builders without a table (those that have
// not landed) are left out, so the analyzer reports their names as not built.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/metadata/declared_vocabulary.h"

namespace tovik::render {
class TovikRegister;
}

namespace tovik::metadata_generator {

// The register a previewed project renders with: the default one, the data elements the guest's
// host services make, and the application shell's elements.
[[nodiscard]] std::unique_ptr<render::TovikRegister> previewedProjectRegister();

[[nodiscard]] analysis::DeclaredVocabulary declaredVocabularyOf(const render::TovikRegister& tovikRegister);

// Every element name the studio knows, in register order: the register's own names, then the
// names that depend on host services the generator does not install.
[[nodiscard]] std::vector<std::string> vocabularyNamesOf(const render::TovikRegister& tovikRegister);

}  // namespace tovik::metadata_generator
