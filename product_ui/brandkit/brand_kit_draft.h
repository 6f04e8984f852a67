#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/change_notifier.h"

namespace tovik::product_ui {

// The size classes, narrowest first; every loop over classes uses this order.
inline constexpr const char* kSizeClasses[] = {"compact", "medium", "expanded"};
bool isSizeClass(const std::string& name);

// Text fields hold what was typed, so half-typed values survive between keystrokes.
struct DraftColor {
  std::string token;
  std::string light;
  std::string dark;
  std::optional<std::string> role;
};

struct DraftStyle {
  std::string name;
  std::string size;
  std::string weight;
  std::string lineHeight;
  std::string tracking;
  std::string color;
  // None: the kit's default family.
  std::optional<std::string> fontFamily;
};

// A spacing or radius token; with per-class values `value` is not used.
struct DraftToken {
  std::optional<std::map<std::string, std::string>> perClass;
  std::string name;
  std::string value;
  void togglePerClass();
};

struct DraftShadow {
  std::string name;
  double x = 0;
  double y = 0;
  double blur = 0;
  double spread = 0;
  std::string color;
};

struct DraftLogo {
  std::string name;
  std::string path;
  std::string tint;
};

struct DraftComponent {
  std::string source;
  // The first macro the source declares; "" when none.
  std::string macroName() const;
};

struct DraftIconSet {
  std::string family;
  std::string path;
  std::string slug;
  bool styled = false;
  bool operator==(const DraftIconSet&) const = default;
};

// The editable working copy of one stored brand kit. Each successful edit marks it dirty and
// notifies synchronously; bad indices and paths never throw.
class BrandKitDraft : public quillon::ChangeNotifier {
 public:
  std::string uid;
  std::string name;
  std::string fontFamily;
  std::string fontFamilyMono;
  std::vector<DraftColor> colors;
  std::vector<DraftStyle> styles;
  std::vector<DraftToken> spacing;
  std::vector<DraftToken> radii;
  std::vector<DraftShadow> shadows;
  std::vector<DraftLogo> logos;
  std::vector<DraftComponent> components;
  // Family to the font file's path relative to the kit, in the order taken in.
  std::vector<std::pair<std::string, std::string>> fontAssets;
  std::vector<DraftIconSet> iconSets;
  std::map<std::string, double> breakpoints = defaultBreakpoints();
  std::map<std::string, double> responsive = defaultResponsive();
  std::string voiceTone;
  std::string voiceForbidden;
  std::string voiceKeywords;
  std::vector<std::string> voiceGood;
  std::vector<std::string> voiceBad;
  bool dirty = false;
  bool saving = false;
  bool loaded = false;
  // Counts the loads that brought other content than the draft held (an outside change), so
  // the fields showing typed text take the loaded text afresh.
  int seeds = 0;
  std::optional<std::vector<std::string>> usage;
  bool canDelete = false;

  static std::map<std::string, double> defaultBreakpoints();
  static std::map<std::string, double> defaultResponsive();

  void setField(const std::string& path, const std::string& text);
  void setNumber(const std::string& path, double number);

  void addColor(const std::string& group);
  void addStyle();
  void addComponent();
  // A logo at a kit-relative path, named after the file without its extension.
  void addLogo(const std::string& path);
  void addToken(const std::string& section);
  void removeColor(long index);
  void removeStyle(long index);
  void removeComponent(long index);
  void removeIconSet(long index);
  void removeToken(const std::string& section, long index);
  void toggleTokenPerClass(const std::string& section, long index);

  void applyStyleFont(long index, const std::string& family, const std::string& relativePath);
  void applyDefaultFont(const std::string& family, const std::string& relativePath);
  void clearStyleFont(long index);
  void applyIconSet(const std::string& family, const std::string& path, const std::string& slug);
  std::vector<std::string> referencedFamilies() const;
  std::string resolvedFamily(long index) const;

  // Fills the neutral colours from the "primary" row (and "accent", when usable); false and no
  // change when the primary has no readable colour.
  bool generateNeutrals();

  void setSaving(bool flag);
  void markSaved();
  void setUsage(std::vector<std::string> projects);

  // Marks the draft edited and tells the listeners.
  void touch();

 private:
  void setRowField(const std::string& section, const std::string& index, const std::string& field,
                   const std::string& text);
  void recordFontAsset(const std::string& family, const std::string& relativePath);
};

// "brand", "semantic" or "neutrals".
std::string colorGroupOf(const std::optional<std::string>& role);

// Whole numbers without a fractional part ("600"); others in the shortest text that reads back.
std::string draftNumberText(double number);

// An index of a list of `size` entries, or none when the text is no integer in range.
std::optional<std::size_t> draftIndex(const std::string& text, std::size_t size);

// A number from trimmed text: an integer, else a decimal number.
std::optional<double> parseDraftNumber(const std::string& text);

std::string trimDraftText(const std::string& text);

}  // namespace tovik::product_ui
