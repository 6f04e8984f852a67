#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "language/values/tovik_value.h"
#include "product_ui/brandkit/brand_kit_draft.h"

namespace tovik::project {
struct BrandKit;
}

namespace tovik::product_ui {

struct BrandKitColorToken {
  std::string token;
  std::optional<std::string> light;
  std::optional<std::string> dark;
  std::optional<std::string> role;
  bool operator==(const BrandKitColorToken&) const = default;
};

struct BrandKitTextStyleSpec {
  std::string name;
  double size = 16;
  std::optional<std::int64_t> weight;
  std::optional<double> lineHeight;
  std::optional<double> tracking;
  std::optional<std::string> fontFamily;
  std::optional<std::string> color;
  bool operator==(const BrandKitTextStyleSpec&) const = default;
};

// `generated`: a "Text." macro the kit makes from a text style, without a source of its own.
struct BrandKitComponentSpec {
  std::string name;
  std::string source;
  bool generated = false;
  bool operator==(const BrandKitComponentSpec&) const = default;
};

// A token's single value, or one value per size class.
using BrandKitTokenValue = std::variant<double, std::vector<std::pair<std::string, double>>>;
using BrandKitTokenMap = std::vector<std::pair<std::string, BrandKitTokenValue>>;

struct BrandKitShadowValue {
  double x = 0, y = 0, blur = 0, spread = 0;
  std::string color;
  bool operator==(const BrandKitShadowValue&) const = default;
};

struct BrandKitLogoValue {
  std::string name;
  std::string path;
  std::optional<std::string> tint;
  bool operator==(const BrandKitLogoValue&) const = default;
};

struct BrandKitVoiceValue {
  std::string tone;
  std::vector<std::string> forbidden, keywords, good, bad;
  bool operator==(const BrandKitVoiceValue&) const = default;
};

// What the editor offers of one stored kit.
struct BrandKitDraftView {
  std::string name;
  std::vector<BrandKitColorToken> colors;
  std::optional<std::string> fontFamily;
  std::optional<std::string> fontFamilyMono;
  std::vector<std::pair<std::string, std::string>> fontAssets;
  std::vector<BrandKitTextStyleSpec> textStyles;
  BrandKitTokenMap spacing;
  BrandKitTokenMap radii;
  std::vector<std::pair<std::string, BrandKitShadowValue>> shadows;
  std::vector<std::pair<std::string, double>> breakpoints;
  std::vector<std::pair<std::string, double>> responsive;
  // The generated text-style macros first, then the hand-written ones.
  std::vector<BrandKitComponentSpec> components;
  std::vector<BrandKitLogoValue> logos;
  BrandKitVoiceValue voice;
  std::vector<DraftIconSet> iconSets;
};

// What a save writes into the stored kit: only rows that can be stored, numbers parsed.
struct BrandKitSaveRequest {
  std::string uid;
  std::string name;
  std::vector<BrandKitColorToken> colors;
  std::optional<std::string> fontFamily;
  std::optional<std::string> fontFamilyMono;
  std::vector<std::pair<std::string, std::string>> fontAssets;
  std::vector<BrandKitTextStyleSpec> textStyles;
  std::vector<BrandKitComponentSpec> components;
  BrandKitTokenMap spacing;
  BrandKitTokenMap radii;
  std::vector<std::pair<std::string, BrandKitShadowValue>> shadows;
  // Empty, or all three classes.
  std::vector<std::pair<std::string, double>> breakpoints;
  std::vector<std::pair<std::string, double>> responsive;
  std::vector<BrandKitLogoValue> logos;
  BrandKitVoiceValue voice;
  std::vector<DraftIconSet> icons;
  bool operator==(const BrandKitSaveRequest&) const = default;
};

// The view of a stored kit; its name falls back to the uid.
BrandKitDraftView brandKitDraftViewOf(const project::BrandKit& kit, const std::string& uid);

// Replaces the whole content of the draft with the view's and notifies once; usage and saving stay.
void seedFrom(BrandKitDraft& draft, const BrandKitDraftView& view, const std::string& uid);

BrandKitSaveRequest toSave(const BrandKitDraft& draft);

// The draft as the agent sees it: uid, name, colours, default family and text styles.
language::TovikValue contextSnapshot(const BrandKitDraft& draft);

}  // namespace tovik::product_ui
