#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "base/async/future.h"
#include "render/components/images/tovik_asset_bundle.h"

namespace tovik::editor {

// Whether the studio's interface documents are installed beside this program, as the studio reads
// them; stops the benchmark with an error otherwise, so a native fallback is never measured.
inline bool benchHasShippedInterface(benchmark::State& state) {
  const std::optional<std::string> manifest =
      base::waitFor(render::TovikFileAssetBundle::root()->loadString("AssetManifest.json"));
  if (manifest && manifest->find("tovik/") != std::string::npos) return true;
  state.SkipWithError("the studio's interface documents are not installed beside the benchmark");
  return false;
}

}  // namespace tovik::editor
