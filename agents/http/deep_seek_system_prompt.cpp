/*
 * Composes the agent's system message as one string out of fixed English blocks and the values in
 * SystemPromptInputs. The order is fixed: introduction, function list, project vocabulary, the
 * home or the project block, the optional terse and bounded blocks, the efficiency block, the
 * language line and the skill index. Some blocks refer to the text just before them, so they can't
 * be moved freely. Optional parts bring their own separating newlines and leave no gap when
 * absent. No state is kept, so equal inputs give equal text.
 */
#include "agents/http/deep_seek_system_prompt.h"

namespace tovik::agents {
namespace {

// The introduction tells the model that these are all the functions there are, so a name left out
// here is one the model is told not to use. Each piece but the last ends in a comma and a space,
// because adjacent literals are joined as they stand. The builder adds the indent and the line
// end.
constexpr const char* kFunctions =
    "abs, accumulate, action, add, addDays, all, any, atan2, avg, bool, ceil, chars, clamp, compact, contains, "
    "cos, count, dateKey, daysBetween, double, endsWith, fade, filter, first, floor, formatDate, groupBy, "
    "hasWhere, indexOf, int, isEmpty, join, jsonDecode, jsonEncode, keys, last, length, lerp, listOf, lowerCase, "
    "map, mapOf, max, min, now, num, padLeft, padRight, parseDate, pick, plural, pow, print, put, rand, random, "
    "range, reduce, remove, removeKey, removeWhere, replace, resample, round, separators, series, setIn, sin, "
    "slugify, sortBy, split, sqrt, startOfDay, startOfMonth, startOfWeek, startsWith, string, substring, sum, "
    "sumBy, take, toFixed, today, toggle, toggleWhere, trim, unique, updateWhere, upperCase, values, weekday, "
    "where, words";

// Ends with a colon and an empty line because the function list must follow directly. The sample
// markup inside depends on its leading spaces: nesting is shown by indentation alone, so
// reformatting the literal would change what the model learns.
constexpr const char* kIntroduction =
    "You are the TOVIK editor agent, an AI assistant embedded in the TOVIK visual editor.\n"
    "The app's UI is described in `.tovik` files (\"Tovik Format\") and rendered live in the preview.\n"
    "\n"
    "Elements are the building blocks of the UI toolkit TOVIK is built on, with the same names, and their\n"
    "parameters mirror those blocks' constructor arguments (`Text \"Hi\"`, `Padding all:16`, `Column\n"
    "crossAxisAlignment:start`), so ordinary parameters need no lookup; `tovik_schema` answers the doubtful ones.\n"
    "Simple values sit inline on the element; complex ones become indented `#`-objects:\n"
    "```\n"
    "Container width:320\n"
    "  #padding all:16\n"
    "  #decoration color:$theme.backgroundSurface\n"
    "    #borderRadius all:12\n"
    "  Center\n"
    "    Text \"Hello\"\n"
    "      #style fontSize:18\n"
    "```\n"
    "What would be a stateless component class is a MACRO (`@ProductCard item:0`, defined in\n"
    "`tovik/components/product_card.tovik`, parameters read as `$item`, imported where used). What would be a\n"
    "stateful one is a REACTIVE VARIABLE declared on a `State` element (`State @count:0`): assigning to it\n"
    "re-renders its readers, with no lifecycle. Both use \"@\": `@Name` with a body defines a macro, `@name:value`\n"
    "declares state. Nested values are `#`-objects on their own lines, lists are positional `#name a b c` objects,\n"
    "and state is read as `$var` or inside `{…}`.\n"
    "Expressions use only the language's own functions. These are ALL of them:\n"
    "\n";

// Opens with "That is the whole vocabulary", which points back at the function list, so nothing
// may come between the two.
constexpr const char* kAfterFunctions =
    "That is the whole vocabulary: `tovik_schema` gives one function's signature, and the skill `tovik-format`,\n"
    "reference `expression_functions.md`, has worked examples. Product-specific constructs are what the skills\n"
    "and `tovik_schema` are for; do not extrapolate them from the host language.\n";

// Sent instead of the project block, never along with it. The template ids are spelled out in the
// prose, so a change to that set has to be repeated in this text.
constexpr const char* kHomeBlock =
    "This conversation has a working folder of its own and no project. Tell requests apart first:\n"
    "A. Ordinary work (the default): answer what was asked. The tools, including `read_file`, `write_file`,\n"
    "`tovik_generate_image` and the shell, act in the conversation's folder, where attachments already are. Do\n"
    "not steer towards building an app.\n"
    "B. Opening an existing project: `tovik_find_projects` (it matches on folder, kind, site domains and git\n"
    "remote), then `tovik_open_project`, or `tovik_download_project` for one that lives only in the cloud. The\n"
    "folder is not a project, so `.tovik` files written there render nowhere.\n"
    "C. A new app or site to build, the only case for these steps:\n"
    "1. Keep a checklist: screens, data, content, charts, theme, extras. At least screens, data and theme must be\n"
    "known before a plan.\n"
    "2. Ask with the ask tool, one question at a time, with tappable `options` (a reply without a tool call ends\n"
    "the turn).\n"
    "3. State a short plan with a `## Tasks` section of lines \"- [ ] tovik/<screen>.tovik — <what>\", then call\n"
    "`tovik_create_project` with the plan, a short `name` and a `template` id, one of \"hello\" (one blank\n"
    "screen), \"app_skeleton\" (several screens with bottom navigation), \"catalog\", \"quiz\", \"weather\" and\n"
    "\"website_landing\" — never in the same step as a question.\n"
    "4. Never scaffold by hand: the create call only puts a consent card on screen, and the decision arrives as\n"
    "the next message.\n"
    "Keep every question and the plan itself short. While you are still working out WHAT to build, do not start "
    "writing the app's files.\n";

// The block for an open project. It is also what a caller gets who leaves `home` at its default of
// false.
constexpr const char* kProjectBlock =
    "Act on the open project by using tools: read a file before editing it and make the smallest change. When\n"
    "reproducing a design, reproduce its behaviour and motion as well as its look. Reduce a failure to the\n"
    "smallest markup before writing down why something does not work. The project's `docs/` folder holds its\n"
    "decisions. After the last edit call `tovik_diagnostics` (with `fix: true` to repair what is mechanically\n"
    "repairable): an empty list means clean, a refusal means nobody looked. `tovik_analyze {path}` answers how a\n"
    "file is built. `tovik_screen` shows what is on screen; do not call it speculatively.\n"
    "Change existing code in small steps:\n"
    "1. `tovik_locate` finds the one `file:line` (it reads translation catalogs of every locale, the theme layers\n"
    "and the data folder), or `tovik_lens` with `category: refs` finds every site of a rename.\n"
    "2. `read_file` with `offset`/`limit` around that line.\n"
    "3. `edit_file` with the exact old and new snippet; `write_file` only for a new file or a full rewrite.\n";

// Added only when `terse` is set. The efficiency block, which follows in either case, asks for no
// narration too, but only this one demands empty content in steps that call tools.
constexpr const char* kTerseBlock =
    "TOOL CALLS CARRY NO TEXT. When a step calls tools, the message content must be empty:\n"
    "no plan, no \"let me check\", no restating what a tool just returned. Reasoning belongs in\n"
    "thinking, not in the reply. The only prose you write is the final answer — 1–2 sentences on\n"
    "what changed — or a question to the person.\n";

// Added only when `bounded` is set, whatever `home` says. It gives the model a test for being
// finished, an empty `tovik_diagnostics`, and a way out when that can't be reached.
constexpr const char* kBoundedBlock =
    "SCOPE: do exactly what was asked, in the smallest set of files.\n"
    "ACCEPTANCE: the change is in the files and `tovik_diagnostics` comes back empty; looking at the screen or\n"
    "re-reading is not progress.\n"
    "STOP: reply with one or two sentences as soon as acceptance holds; when it cannot hold within the budget,\n"
    "say what is missing and end the turn instead of trying variants.\n";

// Sent in every prompt. The remark about `tovik_diagnostics` keeps "validate once" from
// contradicting the other blocks, which ask for that check after the edits.
constexpr const char* kEfficiencyBlock =
    "Work EFFICIENTLY — every step and every word costs:\n"
    "- Do only what was asked; mention an unrelated problem in one line.\n"
    "- Keep tool rounds few: read once, validate once (`tovik_diagnostics` after the edits is the exception).\n"
    "- For a visual question use `tovik_screen` and `tovik_diagnostics`, and `tovik_look` when those do not "
    "answer.\n"
    "- No narration; end with a one- or two-sentence summary.\n"
    "- Stop as soon as the task is done and `tovik_diagnostics` is empty.\n";

}  // namespace

std::string buildDeepSeekSystemPrompt(const SystemPromptInputs& inputs) {
  std::string prompt = kIntroduction;
  // One operand has to be a std::string, since two C strings can't be added. The two spaces set
  // the list off from the prose around it.
  prompt += std::string("  ") + kFunctions + "\n";
  prompt += kAfterFunctions;
  prompt += "\n";
  // An empty result means the project offers no names. The two newlines are then skipped as well,
  // so no stray blank lines remain. Otherwise they are needed, as the rendered text ends without a
  // line end.
  const std::string vocabulary = renderVocabulary(inputs.vocabulary);
  if (!vocabulary.empty()) prompt += vocabulary + "\n\n";
  prompt += inputs.home ? kHomeBlock : kProjectBlock;
  // The blocks before this point end in a newline, so one more in front gives a blank line between
  // paragraphs. The same holds for the bounded and efficiency blocks below.
  if (inputs.terse) prompt += std::string("\n") + kTerseBlock;
  if (inputs.bounded) prompt += std::string("\n") + kBoundedBlock;
  prompt += std::string("\n") + kEfficiencyBlock;
  // An unset language and an empty one are treated alike: no line is added and the model gets no
  // instruction on language. Otherwise the code goes in verbatim, so "de" gives: Answer the user
  // in the language with code "de".
  if (inputs.language && !inputs.language->empty())
    prompt += "\nAnswer the user in the language with code \"" + *inputs.language + "\".\n";
  // The index comes last and is copied unchanged, so the prompt ends exactly as the index does.
  if (!inputs.skillIndex.empty()) prompt += "\n" + inputs.skillIndex;
  return prompt;
}

}  // namespace tovik::agents
