#pragma once

// The user's brand kits for the tool tests: each operation answers the JSON answer its function
// gives for the operation's name, read into the typed reply; no answer answers nothing.

#include <functional>
#include <string>

#include "agent_tools/studio/brand_kit_control.h"
#include "agent_tools/tests/scripted_answers.h"

namespace tovik::agent_tools::testing {

class ScriptedBrandKitControl final : public BrandKitControl {
 public:
  using Script = std::function<ScriptedAnswer(const std::string& operation)>;
  explicit ScriptedBrandKitControl(Script script) : script_(std::move(script)) {}

  StudioAnswer<StudioReply<BrandKitList>> listBrandKits() override {
    return scriptedReply<BrandKitList>(script_("list_brand_kits"), [](const base::Json& a) {
      BrandKitList list;
      for (const base::Json& kit : scriptedList(a, "kits"))
        list.kits.push_back({scriptedText(kit, "id").value_or(""), scriptedText(kit, "name").value_or("")});
      return list;
    });
  }
  StudioAnswer<StudioReply<BrandKitEntry>> createBrandKit(BrandKitCreateRequest) override {
    return scriptedReply<BrandKitEntry>(script_("create_brand_kit"), [](const base::Json& a) {
      return BrandKitEntry{scriptedText(a, "id").value_or(""), scriptedText(a, "name").value_or("")};
    });
  }
  StudioAnswer<StudioReply<std::string>> applyBrandKit(BrandKitApplyRequest) override {
    return scriptedReply<std::string>(script_("apply_brand_kit"),
                                      [](const base::Json& a) { return scriptedText(a, "id").value_or(""); });
  }

 private:
  Script script_;
};

}  // namespace tovik::agent_tools::testing
