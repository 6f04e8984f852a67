/*
 * Picks ready-made style rules for a page by searching its text for marker words. A constant table
 * pairs each marker with its CSS, and one function joins markup, script and style sheet, then
 * copies the blocks whose marker turns up, in table order. The blocks share custom properties: the
 * control base declares them, the variants read or override them. A control's state comes either
 * from a class on its wrapper or from a real input placed directly before the drawn box.
 */
#include "web/ambient/page_css_blocks.h"

#include <array>
#include <string_view>

namespace tovik::web {

namespace {

// Both views point at string literals, which live as long as the program, so nothing here owns or
// frees text.
struct CssBlock {
  std::string_view marker;
  std::string_view css;
};

// The real input lies transparent over the drawn control and takes the clicks and focus, while the
// "+" selectors need the box to be its next sibling. ".rctl-dis" must stay after ".rctl": both are
// single-class selectors setting the same properties, so the later one wins.
constexpr std::string_view kControlBase =
    ".rctl { position: relative; display: inline-flex; align-items: center; justify-content: center; "
    "flex-shrink: 0; vertical-align: middle; --rctl-active: var(--primary, #6750a4); "
    "--rctl-check: var(--onPrimary, #ffffff); --rctl-border: #49454F; --rctl-border-w: 2px; "
    "--rctl-radius: 2px; }\n"
    ".rctl-in { position: absolute; inset: 0; width: 100%; height: 100%; margin: 0; opacity: 0; "
    "cursor: inherit; z-index: 1; }\n"
    ".rctl-in:focus-visible + .rctl-box { outline: 2px solid var(--rctl-active); outline-offset: 3px; }\n"
    ".rctl-dis { --rctl-active: #a3a2a3; --rctl-border: #a3a2a3; --rctl-check: #F7F0F7; }\n";

// The tick is a 5 by 9 px box with right and bottom borders, turned 45 degrees. The mixed state
// keeps the bottom border alone, unturned, as a 10 px dash. An input both checked and
// indeterminate shows the dash, because the checked rule sets nothing but visibility.
constexpr std::string_view kCheckbox =
    ".rctl-cb, .rctl-rd { width: 18px; height: 18px; }\n"
    ".rctl-cb .rctl-box { width: 18px; height: 18px; border: var(--rctl-border-w) solid var(--rctl-border); "
    "border-radius: var(--rctl-radius); display: grid; place-items: center; }\n"
    ".rctl-cb.rctl-on .rctl-box, .rctl-cb .rctl-in:checked + .rctl-box, .rctl-cb.rctl-mix .rctl-box, "
    ".rctl-cb .rctl-in:indeterminate + .rctl-box { background: var(--rctl-active); "
    "border-color: var(--rctl-active); }\n"
    ".rctl-cb .rctl-box::after { content: \"\"; width: 5px; height: 9px; border: solid var(--rctl-check); "
    "border-width: 0 2px 2px 0; transform: translateY(-2px) rotate(45deg); visibility: hidden; }\n"
    ".rctl-cb.rctl-on .rctl-box::after, .rctl-cb .rctl-in:checked + .rctl-box::after { visibility: visible; "
    "}\n"
    ".rctl-cb.rctl-mix .rctl-box::after, .rctl-cb .rctl-in:indeterminate + .rctl-box::after { "
    "visibility: visible; width: 10px; height: 0; border-width: 0 0 2px 0; transform: none; }\n";

constexpr std::string_view kRadio =
    ".rctl-rd .rctl-box { width: 18px; height: 18px; border-radius: 50%; "
    "border: var(--rctl-border-w) solid var(--rctl-border); display: grid; place-items: center; }\n"
    ".rctl-rd.rctl-on .rctl-box, .rctl-rd .rctl-in:checked + .rctl-box { border-color: var(--rctl-active); "
    "}\n"
    ".rctl-rd .rctl-box::after { content: \"\"; width: 10px; height: 10px; border-radius: 50%; "
    "background: var(--rctl-active); visibility: hidden; }\n"
    ".rctl-rd.rctl-on .rctl-box::after, .rctl-rd .rctl-in:checked + .rctl-box::after { visibility: visible; "
    "}\n";

// Thumb offsets count from inside the 2px border, a 48 by 28 px area. Off, 6 + 16 + 6 fills the 28
// px height; on, 2 + 24 + 2 does, and left 22 + 24 leaves 2 px at the right edge. A change of size
// must keep these sums.
constexpr std::string_view kSwitch =
    ".rctl-sw { width: 52px; height: 32px; }\n"
    ".rctl-sw .rctl-box { position: absolute; inset: 0; border-radius: 16px; "
    "border: 2px solid var(--rctl-track-border, #79747E); background: var(--rctl-track, #E6E0E9); }\n"
    ".rctl-sw.rctl-on .rctl-box, .rctl-sw .rctl-in:checked + .rctl-box { "
    "background: var(--rctl-track-on, var(--rctl-active)); border-color: transparent; }\n"
    ".rctl-sw .rctl-box::after { content: \"\"; position: absolute; top: 6px; left: 6px; width: 16px; "
    "height: 16px; border-radius: 50%; background: var(--rctl-thumb-off, #79747E); "
    "transition: all .15s; }\n"
    ".rctl-sw.rctl-on .rctl-box::after, .rctl-sw .rctl-in:checked + .rctl-box::after { top: 2px; left: 22px; "
    "width: 24px; height: 24px; background: var(--rctl-thumb-on, var(--rctl-check)); "
    "box-shadow: 0 1px 3px rgba(0,0,0,.3); }\n"
    ".rctl-sw.rctl-dis { --rctl-track: #F3F2F3; --rctl-track-border: #D9D8D9; --rctl-track-on: #dbdbdb; "
    "--rctl-thumb-off: #A8A3AA; --rctl-thumb-on: #fafafa; }\n";

// Fill and knob share one formula over unitless properties: value 30, minimum 10 and span 80 give
// (30 - 10) / 80 = 25%. The knob's -10px margin is half its width, which centres it on that point.
constexpr std::string_view kSlider =
    ".rctl-sl { width: 100%; height: 20px; }\n"
    ".rctl-sl .rctl-box { position: absolute; left: 0; right: 0; top: 8px; height: 4px; border-radius: 2px; "
    "background: var(--rctl-rail, #e3dce4); }\n"
    ".rctl-sl .rctl-fill { position: absolute; left: 0; top: 8px; height: 4px; border-radius: 2px; "
    "background: var(--rctl-active); width: calc((var(--rctl-val, 0) - var(--rctl-min, 0)) / "
    "var(--rctl-span, 1) * 100%); }\n"
    ".rctl-sl .rctl-knob { position: absolute; top: 0; width: 20px; height: 20px; margin-left: -10px; "
    "border-radius: 50%; background: var(--rctl-thumb-on, var(--rctl-active)); "
    "left: calc((var(--rctl-val, 0) - var(--rctl-min, 0)) / var(--rctl-span, 1) * 100%); }\n"
    ".rctl-sl.rctl-dis { --rctl-active: #a8a3aa; --rctl-thumb-on: #a8a3aa; }\n";

// There is no border here, so offsets count from the full 51 by 31 px: 2 + 27 + 2 vertically, and
// 22 + 27 + 2 across when on.
constexpr std::string_view kCupertinoSwitch =
    ".rctl-cs { width: 51px; height: 31px; }\n"
    ".rctl-cs .rctl-box { position: absolute; inset: 0; border-radius: 16px; "
    "background: var(--rctl-track, #e9e9ea); }\n"
    ".rctl-cs.rctl-on .rctl-box, .rctl-cs .rctl-in:checked + .rctl-box { "
    "background: var(--rctl-track-on, #34c759); }\n"
    ".rctl-cs .rctl-box::after { content: \"\"; position: absolute; top: 2px; left: 2px; width: 27px; "
    "height: 27px; border-radius: 50%; background: #ffffff; box-shadow: 0 2px 4px rgba(0,0,0,.25); "
    "transition: left .15s; }\n"
    ".rctl-cs.rctl-on .rctl-box::after, .rctl-cs .rctl-in:checked + .rctl-box::after { left: 22px; }\n"
    ".rctl-cs.rctl-dis { --rctl-track: #dbdbdb; --rctl-track-on: #dbdbdb; }\n";

// The label must directly follow its field. It rises on focus or once the placeholder is no longer
// shown, so a field without any placeholder has it raised from the start. The last rule hides the
// placeholder until focus, as the resting label would overlap it. The error ring needs
// "!important" to outrank the focus ring of a box.
constexpr std::string_view kTextField =
    ".rfield::placeholder { color: var(--rfield-ph-c, inherit); font-size: var(--rfield-ph-s, inherit); "
    "font-weight: var(--rfield-ph-w, inherit); opacity: 1; }\n"
    ".rfield:focus, .rfield-box:focus-within { box-shadow: var(--rfield-focus); }\n"
    ".rfield:disabled { color: var(--textMuted, rgba(0,0,0,.38)); }\n"
    ".rfield-err, .rfield-err:focus { box-shadow: var(--rfield-error, inset 0 0 0 1px var(--error, #B3261E)) "
    "!important; }\n"
    "[data-tovik-label] { position: absolute; top: 24px; font-size: var(--text-bodyLarge-size, 16px); "
    "line-height: 24px; color: var(--textMuted, #6B7280); pointer-events: none; "
    "transition: top .15s, font-size .15s, line-height .15s; }\n"
    ".rfield-lab:focus + [data-tovik-label], .rfield-lab:not(:placeholder-shown) + [data-tovik-label], "
    "[data-tovik-label][style*=\"--rfield-lab-up\"] { top: 8px; font-size: 12px; line-height: 16px; }\n"
    ".rfield-lab:not(:focus)::placeholder { color: transparent; }\n";

// The tint is a layer in the button's own text colour, so it suits any button colour. Hover and
// press have equal specificity, so the stronger 0.12 has to come last.
constexpr std::string_view kButton =
    "button.rbtn { position: relative; }\n"
    "button.rbtn::after { content: \"\"; position: absolute; inset: 0; border-radius: inherit; "
    "background: currentColor; opacity: 0; transition: opacity .15s; pointer-events: none; }\n"
    "button.rbtn:not(:disabled):hover::after { opacity: 0.08; }\n"
    "button.rbtn:not(:disabled):focus-visible::after, button.rbtn:not(:disabled):active::after { "
    "opacity: 0.12; }\n";

constexpr std::string_view kFadeIn =
    "@keyframes tovik-fade-in { from { opacity: 0; } to { opacity: 1; } }\n"
    ".rfadein { animation: tovik-fade-in 0.3s ease both; }\n";

// Here the marker is the animation's own name, so a style that refers to it brings the keyframes
// along.
constexpr std::string_view kProgress =
    "@keyframes tovik-progress { from { left: -40%; } to { left: 100%; } }\n";

constexpr std::string_view kSpinner = "@keyframes tovik-spin { to { transform: rotate(360deg); } }\n";

// "rctl" is a prefix of the five control markers, so the base comes with each variant, and ahead
// of it. A new entry also needs the array size raised.
constexpr std::array<CssBlock, 11> kBlocks = {{
    {"rctl", kControlBase},
    {"rctl-cb", kCheckbox},
    {"rctl-rd", kRadio},
    {"rctl-sw", kSwitch},
    {"rctl-sl", kSlider},
    {"rctl-cs", kCupertinoSwitch},
    {"rfield", kTextField},
    {"rbtn", kButton},
    {"rfadein", kFadeIn},
    {"tovik-progress", kProgress},
    {"tovik-spin", kSpinner},
}};

}  // namespace

std::string pageCssBlocks(const std::string& html, const std::string& script, const std::string& css) {
  const std::string text = html + script + css;
  std::string out;
  // A plain substring search can match unrelated text, which merely adds unused rules. Each block
  // is added at most once, and no match gives an empty string.
  for (const CssBlock& block : kBlocks) {
    if (text.find(block.marker) != std::string::npos) out += block.css;
  }
  return out;
}

}  // namespace tovik::web
