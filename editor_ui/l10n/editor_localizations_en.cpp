/*
 * Supplies the English wording of the editor's interface through one object whose methods each
 * return a text by value. Fixed texts come straight from literals, while texts that carry a name,
 * a reason or a count are put together from the arguments at the time of the call. Counts that
 * need a singular and a plural go through selectPlural, either directly or by way of countedEn.
 * The class adds no data of its own, so no answer depends on an earlier call. Callers obtain the
 * object from makeEditorLocalizationsEn, as a shared pointer to the const base type.
 */
#include "editor_ui/l10n/editor_localizations_languages.h"
#include "editor_ui/l10n/plural_forms.h"

namespace tovik::editor_ui {
namespace {

// Wraps a name in straight double quotes and copies it unchanged, with no escaping of quotes or
// backslashes inside it. The result is meant for reading in a message, not for parsing back. An
// empty text still gives a visible pair of quotes.
std::string quotedEn(const std::string& text) { return "\"" + text + "\""; }
// Prints plain decimal digits with no thousands separators, so 1234567 becomes "1234567" and a
// negative value keeps its minus sign. Most counts and positions in the texts below pass through
// here, which makes it the place to change how numbers look.
std::string numberEn(std::int64_t n) { return std::to_string(n); }

// The number and the word of its form: "1 file", "2 files".
std::string countedEn(std::int64_t n, const std::string& one, const std::string& other) {
  // The number is written by this function and the two words come without it, unlike the direct
  // selectPlural calls in the class, where each form holds its own number. The locale is spelled
  // out because a free function has no access to the class's localeName. No zero wording is
  // passed, so a count of 0 gets no phrase of its own.
  return numberEn(n) + " " + selectPlural(n, "en", {.one = one, .other = other});
}

}  // namespace

// Each text is an override, so a method renamed or given other parameters in the base stops this
// class from compiling instead of silently leaving a text behind. All the methods are const, which
// lets them be called through the const pointer that the factory returns.
class EditorLocalizationsEn final : public EditorLocalizations {
 public:
  // Hands the locale code to the base. The plural choices in the methods below read it back as
  // localeName, so this code and the English singular and plural forms written here have to stay
  // in agreement.
  EditorLocalizationsEn() : EditorLocalizations("en") {}

  std::string back() const override { return "Back"; }
  std::string untitledProject() const override { return "Untitled project"; }
  std::string saved() const override { return "Saved"; }
  std::string skillsAndPlugins() const override { return "Skills & Plugins"; }
  std::string versionHistory() const override { return "Version history"; }
  std::string git() const override { return "Git"; }
  std::string share() const override { return "Share"; }
  // The name carries a suffix because export is a reserved word in C++ and cannot name a method.
  // deleteLabel has its suffix for the same reason.
  std::string exportLabel() const override { return "Export"; }
  std::string modeDesigner() const override { return "Designer"; }
  std::string modeDeveloper() const override { return "Developer"; }
  // The dash in this text is a character outside ASCII, as are the ellipses, arrows and curly
  // quotes further down. Each takes several bytes in UTF-8, so the string's size() is larger than
  // the number of characters seen, and cutting a text at a byte position can split one of them.
  std::string modeDesignerTooltip() const override {
    return "Edit the interface right on the canvas — move blocks, change colors and text. The code is written for you.";
  }
  std::string modeDeveloperTooltip() const override {
    return "Work with code directly: file tree, changes and Git commits.";
  }
  std::string tabLayers() const override { return "Layers"; }
  std::string tabProperties() const override { return "Properties"; }
  std::string tabCode() const override { return "Code"; }
  std::string tabDesignSystem() const override { return "Design system"; }
  std::string previewEmpty() const override { return "Your generated UI will appear here"; }
  // Sends the user to a pane by the name that tabCode shows, and also says where on the screen it
  // is. Renaming that tab or moving the pane means rewording this hint as well.
  std::string codePanePlaceholder() const override {
    return "Open the Code pane on the left to view and edit generated code.";
  }
  std::string selectElementInPreview() const override { return "Select an element in the preview"; }
  std::string notBuiltYet() const override { return "Not built yet"; }
  std::string chat() const override { return "Chat"; }

  // A fragment without spaces or numbers, like tourOf after it. The caller supplies both, for
  // instance to form "Step 2 of 5" from the two words and its own counters.
  std::string tourStep() const override { return "Step"; }
  std::string tourOf() const override { return "of"; }
  std::string tourSkip() const override { return "Skip"; }
  std::string tourNext() const override { return "Next"; }
  std::string tourDone() const override { return "Done"; }
  std::string tourModesTitle() const override { return "Working modes"; }
  // Quotes the labels of modeDesigner and modeDeveloper word for word, inside escaped quotes.
  // Nothing links the texts in code, so a new name for a mode has to be entered here by hand too.
  // The two adjacent literals are joined by the compiler, and the space before the closing quote
  // of the first one keeps the sentences apart.
  std::string tourModesText() const override {
    return "\"Designer\" — edit the interface with your mouse right on the canvas: blocks, colors, text. "
           "\"Developer\" — code, files and Git. Switch here any time.";
  }
  std::string tourLayoutTitle() const override { return "Layers & design system"; }
  // Describes three tabs by name, matching tabLayers, tabProperties and tabDesignSystem. The last
  // is capitalised differently here, as "Design System" against the label "Design system", so a
  // search for the label's exact spelling will not find this sentence.
  std::string tourLayoutText() const override {
    return "The whole layout lives here: Layers is the element tree, Properties tweaks the selection, Design System "
           "holds the Brand Kit tokens and components.";
  }
  std::string tourDeveloperTitle() const override { return "Developer mode"; }
  std::string tourDeveloperText() const override {
    return "You're now in Developer mode: work with code directly — the file tree, a syntax-highlighted editor and "
           "Git. Switch back with this segment any time.";
  }
  std::string tourCodeTitle() const override { return "Code & Git"; }
  // Lists what the code area holds: the file tree, the editor and the Git tab. tourDeveloperText
  // makes nearly the same list for the mode as a whole, so a change to those panels touches both
  // texts.
  std::string tourCodeText() const override {
    return "Your project's code lives here: the file tree, the syntax-highlighted editor and a Git tab for changes, "
           "commits and history.";
  }

  std::string exportProject() const override { return "Export project"; }
  std::string exportZipTitle() const override { return "Download as ZIP"; }
  std::string exportZipDescription() const override {
    return "All generated files packaged into a single archive ready for local development.";
  }
  std::string exportZipAction() const override { return "Download ZIP"; }
  std::string exportDeployDescription() const override {
    return "Publish directly to Vercel, Netlify or another provider.";
  }
  std::string exportDeployAction() const override { return "Connect provider"; }
  std::string exportFigmaTitle() const override { return "Sync to Figma"; }
  std::string exportFigmaDescription() const override {
    return "Push the generated layout to a Figma file as editable frames.";
  }
  std::string exportFigmaAction() const override { return "Connect Figma"; }
  std::string exportSpecCard() const override { return "Spec for dev"; }
  std::string exportSpecTitle() const override { return "Spec for developers"; }
  std::string exportSpecDescription() const override {
    return "Generate a hand-off document with measurements, tokens and assets for your team.";
  }
  std::string exportSpecAction() const override { return "Generate spec"; }
  std::string cancel() const override { return "Cancel"; }
  std::string fileSaveFailed() const override { return "File save failed"; }
  std::string fileOpenFailed() const override { return "File not opened"; }
  std::string discardChanges() const override { return "Discard changes"; }
  std::string retry() const override { return "Retry"; }
  // The short form, without a file name. codeEditorFileChangedExternally is the long form, which
  // names the file and warns about unsaved changes.
  std::string fileChangedExternally() const override { return "File changed externally"; }
  std::string keepMyVersion() const override { return "Keep my version"; }
  std::string reload() const override { return "Reload"; }
  // Ends with a colon because a line number is expected after it. goToLineOfCount supplies the
  // part that tells the user the upper end of the range, such as "of 120".
  std::string goToLine() const override { return "Go to line:"; }
  std::string search() const override { return "Search"; }
  std::string replace() const override { return "Replace"; }
  std::string matchCase() const override { return "Match case"; }
  std::string useRegularExpression() const override { return "Use regular expression"; }
  // The same words are written out again as the zero case in searchResultsMatchCount. The two
  // literals are independent, so a new wording has to be made in both places to keep the search
  // texts alike.
  std::string noMatches() const override { return "No matches"; }
  std::string regexError() const override { return "Regex error"; }
  std::string skillsInstalled() const override { return "Installed"; }
  std::string skillsMoreSoon() const override { return "More skills coming soon in the marketplace."; }

  std::string ok() const override { return "OK"; }
  std::string chatModelFlashSublabel() const override { return "Quick answer"; }
  std::string chatModelProSublabel() const override { return "Slower, but better on hard edits"; }

  std::string close() const override { return "Close"; }
  std::string chatName() const override { return "Chat name"; }
  std::string chatRenameTitle() const override { return "Rename chat"; }
  std::string chatDeleteTitle() const override { return "Delete chat?"; }
  // Makes a promise about behaviour: deleting a chat takes it off the list but leaves the
  // transcript file on disk. The code that carries out the deletion has to keep to that, or this
  // sentence must change with it.
  std::string chatDeleteDetail() const override {
    return "The session will be removed from the list. The Claude transcript file on disk is kept.";
  }
  std::string chatNoHistory() const override { return "No chat history"; }
  std::string chatUntitledSession() const override { return "New Chat"; }
  // Starts with a small letter, so it reads as a note beside other text and not as a sentence.
  // accountSessionExpired is the standalone wording for an expired session.
  std::string chatExpired() const override { return "expired"; }
  std::string chatArchive() const override { return "Archive"; }
  std::string chatUnarchive() const override { return "Unarchive"; }
  std::string chatNewChat() const override { return "New chat"; }
  std::string chatHistory() const override { return "Chat history"; }
  std::string chatOutOfCredits() const override { return "Out of credits"; }
  std::string chatGenerationUnavailable() const override { return "Generation is unavailable"; }
  std::string chatTopUp() const override { return "Top up"; }
  std::string chatAgentUnavailable() const override { return "AI agent unavailable"; }
  std::string chatAgentUnavailableDetail() const override {
    return "The editor works normally. To use the agent chat, set up the AI agent.";
  }
  std::string chatHowToSetUp() const override { return "How to set up →"; }
  // Says that sending again brings the permission question back. The sentence holds as long as a
  // refusal is not remembered as final, so a change to how refusals are kept needs a change here.
  // Unlike the next three messages, it does not say that the text is still in the message box.
  std::string chatFolderNotAllowed() const override {
    return "The agent has not been allowed into this folder, so the message was not sent. Send it again to "
           "be asked once more.";
  }
  // Tells the user that the unsent message is still in the message box, as the next two refusals
  // also do. Whoever shows these texts must leave the typed message in place, because clearing the
  // box on a failed send would make the statement false and lose the user's words.
  std::string chatCodingAgentMissing() const override {
    return "No coding agent is installed on this computer, so the message was not sent. It is still in the "
           "message box.";
  }
  std::string chatAgentNotSetUp() const override {
    return "The AI agent is not set up yet, so the message was not sent. It is still in the message box.";
  }
  // Offers two ways out, signing in or using one's own API key, since the refusal concerns an
  // agent paid from account credits with nobody signed in. chatAgentNotSetUp covers the different
  // case in which no agent has been configured at all.
  std::string chatSignInToSend() const override {
    return "The AI agent works on your account's credits and nobody is signed in, so the message was not sent. "
           "Sign in, or set the agent up with your own API key. The message is still in the message box.";
  }
  std::string chatSetUpAgent() const override { return "Set up an agent"; }
  std::string chatYou() const override { return "You"; }
  std::string chatTapToEnlarge() const override { return "Tap to enlarge"; }
  std::string chatCopied() const override { return "Copied"; }
  // The wording without an attempt number. imageGenerationDrawing is the numbered variant, and
  // both end in the single ellipsis character, not three full stops.
  std::string imageGenerationDrawingFirst() const override { return "Drawing…"; }
  std::string imageGenerationWaitingForYou() const override { return "Image generation — waiting for you"; }
  std::string chatSlashClear() const override { return "Start a new chat"; }
  std::string chatSlashCompact() const override { return "Compact Claude context"; }
  std::string chatSlashContext() const override { return "Show Claude context"; }
  std::string chatSlashCost() const override { return "Show session cumulative cost"; }
  std::string chatToolNeedsPermission() const override { return "This tool needs your permission."; }
  std::string chatAllowToolForSession() const override { return "Allow this tool for session"; }
  std::string agentSetupTitle() const override { return "Set up the AI agent"; }
  std::string agentSetupCodingAgent() const override { return "Coding agent"; }
  std::string agentSetupCodingReady() const override { return "Installed and ready."; }
  // Asks for a restart after installing. That advice fits a program that looks for the agent when
  // it starts, so it should be reworded if a newly installed agent is ever noticed while the
  // studio is running.
  std::string agentSetupCodingMissing() const override {
    return "Not installed on this computer. Install it by its guide, then start the studio again.";
  }
  std::string agentSetupGuide() const override { return "Open the install guide ↗"; }
  std::string agentSetupHttpAgent() const override { return "HTTP agent"; }
  std::string agentSetupHttpWhat() const override {
    return "Answers through an AI service on the internet, with your own API key.";
  }
  std::string agentSetupKeyHint() const override { return "API key"; }
  std::string agentSetupUseHttp() const override { return "Use the HTTP agent"; }
  std::string toolProblems() const override { return "Problems"; }
  std::string toolFindInFiles() const override { return "Find in files"; }
  std::string toolTerminal() const override { return "Terminal"; }
  std::string toolOutline() const override { return "Outline"; }
  std::string editorWelcomeTitle() const override { return "Welcome"; }
  // The shortcut is part of the sentence and is not looked up from any key binding, so moving the
  // file search to another key means editing this text.
  std::string editorWelcomeHint() const override {
    return "Open a file from the file tree, or press Control+P to find one.";
  }
  std::string previewLabel() const override { return "Preview"; }
  std::string previewNextSource() const override { return "Next source"; }
  std::string previewActiveTab() const override { return "Active tab"; }
  std::string previewResponsive() const override { return "Responsive"; }
  std::string previewCustomSize() const override { return "Custom"; }
  // In small letters so that it can follow a device or size name. deviceLandscape holds the
  // capitalised word for use as a label of its own.
  std::string previewInLandscape() const override { return "landscape"; }
  std::string previewAppearanceTooltip() const override { return "Simulate system appearance (light/dark)"; }
  std::string previewCycleLocaleTooltip() const override { return "Cycle system language (next)"; }
  std::string previewPickLocaleTooltip() const override { return "Simulate system language — pick"; }
  std::string previewSourceMenuTooltip() const override { return "Preview source"; }
  std::string previewScreenshotTooltip() const override { return "Screenshot preview — capture and save PNG"; }
  std::string previewSelectActiveTooltip() const override { return "Selection active — click to turn off and clear"; }
  std::string previewSelectTooltip() const override { return "Select an element by clicking"; }
  std::string previewRestartTooltip() const override { return "Hot-restart the preview (recreate the engine)"; }
  // Covers one precise situation with two conditions: the preview follows the active tab, and no
  // tab is open. With another preview source, or with a tab open, the explanation would not be
  // true. previewShowEntryPoint words the matching way out.
  std::string previewNothingToShow() const override {
    return "Nothing to preview: the source is the active tab, and no tab is open.";
  }
  std::string previewShowEntryPoint() const override { return "Show the entry point"; }
  std::string previewStarting() const override { return "Starting preview engine…"; }
  std::string previewScreenshotFailed() const override { return "Couldn't capture screenshot (preview not ready?)"; }
  std::string previewOpenInWindowTooltip() const override { return "Open in Chrome (separate window)"; }
  std::string previewOpenInBrowserTooltip() const override { return "Open in browser"; }
  // The reason is added at the end exactly as received, after a colon and a space. It is not
  // translated here, so it appears in whatever language and punctuation the caller gives it.
  std::string previewBrowserNotGiven(const std::string& reason) const override {
    return "Couldn't hand the browser the preview's address: " + reason;
  }
  // Quotes the label of previewOpenInBrowserTooltip, so the two must keep the same words for the
  // user to find the control. The arrow at the end marks the download as something that leaves the
  // editor.
  std::string previewChromeMissing() const override {
    return "Chrome not found — “Open in browser” or download Chrome ↗";
  }
  // Names the needed browser, the package to install and the fallback in one message. The words
  // inside the curly quotes are the label from previewOpenInBrowserTooltip and should change
  // together with it.
  std::string webPreviewBrowserMissing() const override {
    return "The built-in preview could not start its headless browser (Chromium or Chrome). Install Chromium "
           "(the “chromium” package) or use “Open in browser”.";
  }
  // For cases where the renderer had remarks but left nothing out: 1 gives "Web renderer: 1 note —
  // the page was built in full" and 3 gives "Web renderer: 3 notes — the page was built in full".
  // Both plural forms are built before selectPlural picks one, which is why each can contain the
  // finished number.
  std::string webWarningsCompleteHeadline(std::int64_t n) const override {
    return "Web renderer: " +
           selectPlural(n, localeName, {.one = "1 note", .other = numberEn(n) + " notes"}) +
           " — the page was built in full";
  }
  // The counterpart for content that was left out, so the ending warns instead of reassuring. The
  // count is of skipped elements, not of notes: 2 gives "Web renderer skipped 2 elements — the
  // page may be empty". Choosing between the two headlines is up to the caller.
  std::string webWarningsSkippedHeadline(std::int64_t n) const override {
    return "Web renderer skipped " +
           selectPlural(n, localeName, {.one = "1 element", .other = numberEn(n) + " elements"}) +
           " — the page may be empty";
  }
  // Begins with a semicolon and a space because it continues a line that is already there, for
  // example "; 4 more notes". The number should be what remains after the notes already shown, and
  // with nothing left over the caller has no reason to add it.
  std::string webWarningsMoreNotes(std::int64_t n) const override {
    return "; " + selectPlural(n, localeName, {.one = "1 more note", .other = numberEn(n) + " more notes"});
  }

  // The singular is written as a whole phrase with its own 1, so the number is printed by numberEn
  // just in the plural form. Three cursors give "3 cursors".
  std::string statusCursors(std::int64_t n) const override {
    return selectPlural(n, localeName, {.one = "1 cursor", .other = numberEn(n) + " cursors"});
  }
  // Takes the number of matches first and the number of files second. Swapping them still
  // compiles, since both are 64-bit integers, and would quietly produce a wrong sentence.
  std::string searchResultsMatchCount(std::int64_t m, std::int64_t f) const override {
    // The file part gets its own plural choice, because the two counts vary independently: 5
    // matches may lie in 1 file. It is finished first so that both match forms below can include
    // it.
    const std::string files = selectPlural(f, localeName, {.one = "1 file", .other = numberEn(f) + " files"});
    // Passing 12 and 3 gives "12 matches in 3 files", and 1 and 1 gives "1 match in 1 file". The
    // zero form leaves the file part out, so an empty search does not read "0 matches in 0 files".
    // The named initializers must follow the order in which the plural type declares its members,
    // as C++ requires.
    return selectPlural(m, localeName,
                        {.one = "1 match in " + files,
                         .other = numberEn(m) + " matches in " + files,
                         .zero = std::string("No matches")});
  }
  // The number stands in brackets after a phrase that is the same for one and for many, so no
  // plural form is needed: 1 gives "Fix all (1)".
  std::string diagnosticsFixAll(std::int64_t n) const override { return "Fix all (" + numberEn(n) + ")"; }
  // The total comes first in the parameters but second in the sentence. With d = 7 and c = 5 the
  // text is "Only the first 5 of your 7 domains will be served". The plural noun is fixed, which
  // reads correctly whenever the total exceeds a cap of at least one.
  std::string prePublishDomainsOverCapTitle(std::int64_t d, std::int64_t c) const override {
    return "Only the first " + numberEn(c) + " of your " + numberEn(d) + " domains will be served";
  }
  // The list arrives as one finished string, and its separators are the caller's choice. A full
  // stop is added directly after it, so it should not end with punctuation of its own.
  std::string prePublishDomainsOverCapDetail(const std::string& list) const override {
    return "These are ignored: " + list + ". Remove them, or the site will answer on some of its names and not others.";
  }
  // The list opens the sentence here, so an empty one would leave the text without a subject. The
  // configuration setting is quoted in the form a user would type it, and has to follow the
  // project format if that changes.
  std::string prePublishDomainsWithoutSiteDetail(const std::string& list) const override {
    return list + " would not be served. A custom domain belongs to a configuration with kind: website.";
  }
  // The version goes in first and the cause second. The cause has to be a noun phrase without a
  // final full stop, because it follows "because of" and the text closes the sentence itself.
  std::string prePublishRuntimeRiseDetail(const std::string& v, const std::string& r) const override {
    return "The project now needs app version " + v + ", because of " + r +
           ". Until users update through the store, this revision will not reach them.";
  }
  // The line break separates the fact from the question. The warning about unsaved changes belongs
  // to the choice to reload; keepMyVersion words the opposite choice.
  std::string codeEditorFileChangedExternally(const std::string& name) const override {
    return quotedEn(name) + " was modified by another program.\nReload? Unsaved changes will be lost.";
  }
  // Puts the error on a line of its own, since its length and form are not known here. The file
  // name is quoted so that spaces or dots in it do not run into the sentence. codeEditorOpenFailed
  // is laid out the same way.
  std::string codeEditorAutosaveFailed(const std::string& name, const std::string& error) const override {
    return "Autosave of " + quotedEn(name) + " failed:\n" + error;
  }
  std::string codeEditorOpenFailed(const std::string& name, const std::string& error) const override {
    return quotedEn(name) + " was not opened:\n" + error;
  }
  // Only the second half of a phrase, meant to stand after the place where the line number is
  // typed. It prints the count as given, so 120 lines give "of 120".
  std::string goToLineOfCount(std::int64_t lines) const override { return "of " + numberEn(lines); }
  // Turns a position counted from zero into one counted from one: index 0 among 5 matches gives "1
  // of 5" and index 4 gives "5 of 5". An index of -1 gives "0 of 5". The count is printed as it
  // is, so a caller must not add one to either value beforehand.
  std::string searchBarMatchPosition(std::int64_t current, std::int64_t count) const override {
    return numberEn(current + 1) + " of " + numberEn(count);
  }
  // Offers two ways on, replacing the existing entry or typing another name, so it suits a place
  // where both are possible. The name is quoted to show exactly which text collided.
  std::string fileNameTaken(const std::string& name) const override {
    return quotedEn(name) + " already exists. Replace or enter a different name:";
  }
  std::string fileTreeDeleteFolder(const std::string& name) const override {
    return "Delete folder " + quotedEn(name) + "?";
  }
  std::string fileTreeDeleteFile(const std::string& name) const override { return "Delete file " + quotedEn(name) + "?"; }
  // Both numbers are printed unchanged, in contrast to searchBarMatchPosition, which adds one. A
  // caller that counts lines and columns from zero has to convert them first, or the first
  // position would read "Ln 0, Col 0".
  std::string statusCaret(std::int64_t line, std::int64_t column) const override {
    return "Ln " + numberEn(line) + ", Col " + numberEn(column);
  }
  // The brackets are always written, so an empty build string would show as an empty pair. Version
  // 1.2 with build 34 gives "Version 1.2 (34)".
  std::string statusVersion(const std::string& version, const std::string& build) const override {
    return "Version " + version + " (" + build + ")";
  }
  // chatImageSaved returns the same sentence for an image saved from the chat. They are separate
  // methods, so rewording one leaves the other as it was.
  std::string previewScreenshotSaved(const std::string& path) const override { return "Screenshot saved: " + path; }
  std::string previewScreenshotError(const std::string& error) const override { return "Screenshot error: " + error; }
  // The label starts the sentence and should already be in its display form: "Chat" gives "Chat —
  // not built yet". notBuiltYet is the variant that stands alone, with a capital letter.
  std::string notBuiltNotice(const std::string& label) const override { return label + " — not built yet"; }
  std::string terminalFailed(const std::string& reason) const override {
    return "The terminal could not start: " + reason;
  }
  std::string chatImageSaved(const std::string& path) const override { return "Screenshot saved: " + path; }
  std::string chatImageSaveFailed(const std::string& error) const override { return "Could not save: " + error; }
  std::string chatImageSaveTooltip() const override { return "Tap to save PNG"; }
  // The tool's name is inserted raw and unquoted at the end. This wording grants permission for
  // good, while chatAllowToolForSession limits it to the session, so the two must not be exchanged
  // on a button.
  std::string chatAlwaysAllow(const std::string& tool) const override { return "Always allow " + tool; }
  // Extends the word returned by chatArchive with a count in brackets. An empty archive still
  // gives "Archive (0)", so hiding the number at zero would be the caller's task.
  std::string chatArchiveCount(std::int64_t n) const override { return "Archive (" + numberEn(n) + ")"; }
  // Reduces an age to one short unit by testing the limits from small to large. The order matters:
  // each test relies on the smaller ranges having returned already, so moving the hour test above
  // the minute test would turn 30 minutes into "0h".
  std::string chatSessionAge(std::chrono::seconds age) const override {
    // The cast drops the leftover seconds instead of rounding, so 119 seconds count as 1 minute
    // and 120 seconds as 2. The later divisions work on whole minutes.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(age).count();
    // Takes in everything below two minutes. A negative age, which can arise when a clock has been
    // set back, also ends here and does not show as a negative number.
    if (minutes < 2) return "just now";
    if (minutes < 60) return numberEn(minutes) + "m";
    // Integer division drops the remaining minutes: 119 minutes give "1h" and 1439 minutes, one
    // short of a day, give "23h".
    if (minutes < 24 * 60) return numberEn(minutes / 60) + "h";
    // The last case has no upper limit, so long ages stay in days: 1440 minutes give "1d", 2820
    // minutes, which is 47 hours, still give "1d", and 400 days give "400d".
    return numberEn(minutes / (24 * 60)) + "d";
  }
  // Attempts are counted from zero by the caller and from one in the text, so attempt 0 reads
  // "Drawing, attempt 1…". Adding one before the call as well would skip a number.
  std::string imageGenerationDrawing(std::int64_t attempt) const override {
    return "Drawing, attempt " + numberEn(attempt + 1) + "…";
  }
  // The singular spells the number as a word, because the phrase can open a line: 1 gives "One
  // picture to look at" and 3 gives "3 pictures to look at".
  std::string imageGenerationWaiting(std::int64_t n) const override {
    return selectPlural(n, localeName, {.one = "One picture to look at", .other = numberEn(n) + " pictures to look at"});
  }
  std::string gitStatus(const std::string& repository, const std::string& branch) const override {
    return "Git: " + repository + " · branch " + branch;
  }
  // The ending warns that the address is final, so the text belongs before the project is created.
  // linkAddressNote holds the same sentence for a slug, and a new wording is needed in both.
  std::string platformLinkAddress(const std::string& address) const override {
    return "Address: " + address + " · cannot be changed later";
  }
  // Gives the complete message with the suggested address at its end. linkSlugTakenUse holds the
  // opening words alone, for places where the suggestion is shown as a separate piece.
  std::string platformLinkTaken(const std::string& suggestion) const override { return "Taken — use " + suggestion; }
  std::string syncRevision(const std::string& revision) const override { return "Revision " + revision; }
  // Joins the revision and a counted noun with a middle dot: revision 12 with 1 file gives
  // "Revision 12 · 1 file". syncFiles returns the same counted part without the revision.
  std::string syncRevisionFiles(const std::string& revision, std::int64_t n) const override {
    return "Revision " + revision + " · " + countedEn(n, "file", "files");
  }
  std::string syncFiles(std::int64_t n) const override { return countedEn(n, "file", "files"); }
  std::string syncRevisionBuilt(const std::string& revision) const override {
    return "Revision " + revision + " is already built";
  }
  std::string syncRevisionUploaded(const std::string& revision) const override {
    return "Revision " + revision + " is uploaded";
  }
  std::string syncRevisionRestored(const std::string& revision) const override {
    return "Restored revision " + revision;
  }
  std::string syncRevisionRestoreFailed() const override { return "Couldn't restore the revision"; }
  // States two effects of a restore: working files are overwritten, but local files that the
  // revision does not contain stay. The restore code has to match the second sentence, because
  // users decide on the strength of it.
  std::string syncRestoreDetail(const std::string& revision) const override {
    return "This rewrites the working files from revision " + revision + ". Extra local files are kept.";
  }
  // Names the order the user must follow, since a newly added configuration has to be uploaded
  // with the project before a build can use it. The name is quoted because it is free text.
  std::string buildsConfigurationAdded(const std::string& name) const override {
    return "Added " + quotedEn(name) + " — upload the project, then it can be built";
  }
  // The first argument lands in the middle of a greeting, which is why homeMorning, homeAfternoon
  // and homeEvening return words in small letters: "evening" and "Sam" give "Good evening, Sam".
  // The comma is always written, so a caller without a user name should not use this text.
  std::string homeGreeting(const std::string& partOfDay, const std::string& userName) const override {
    return "Good " + partOfDay + ", " + userName;
  }
  std::string projectsCount(std::int64_t n) const override { return countedEn(n, "project", "projects"); }
  // Shows that the forms given to countedEn can be several words long: 1 gives "1 reusable kit"
  // and 4 gives "4 reusable kits". The advice after the dash is the same for each count and names
  // the tab labelled by tabDesignSystem.
  std::string brandKitsCount(std::int64_t n) const override {
    return countedEn(n, "reusable kit", "reusable kits") + " — apply one to a project from its Design system tab";
  }
  std::string brandKitLogosCount(std::int64_t n) const override { return countedEn(n, "logo", "logos"); }
  // Assures the user that projects keep their look after the kit is gone. This depends on each
  // project holding its own copy of the theme, so it would have to be rewritten if projects began
  // to read the kit directly.
  std::string brandKitDeleteDetail(const std::string& kit) const override {
    return quotedEn(kit) + " will be permanently deleted. Projects that use it keep their materialized theme.";
  }
  std::string helpArticlesCount(std::int64_t n) const override { return countedEn(n, "article", "articles"); }
  // The mode opens the sentence and needs a capital letter, as themeLight, themeDark and
  // outputThemeSystem provide: "Dark" gives "Dark applied to all screens".
  std::string outputThemeApplied(const std::string& mode) const override { return mode + " applied to all screens"; }
  // The time phrase follows a word and should begin with a small letter or a digit, such as "just
  // now". It is not formatted here, so the caller decides how exact it is.
  std::string updatedWhen(const std::string& when) const override { return "Updated " + when; }
  // Puts the number after the noun, which avoids a plural choice: both 1 and 5 read naturally as
  // "Workspaces: 1" and "Workspaces: 5".
  std::string workspacesCount(std::int64_t n) const override { return "Workspaces: " + numberEn(n); }
  // Stronger than the text for deleting a Brand Kit, because the data goes along with the
  // workspace and there is no way back. The workspace is named so that the user can check which
  // one is meant before confirming.
  std::string workspaceDeleteDetail(const std::string& name) const override {
    return "This will permanently delete " + quotedEn(name) + " and all its data. This action cannot be undone.";
  }

  std::string fileTreeNewFile() const override { return "New File (.tovik)"; }
  std::string fileTreeNewFolder() const override { return "New Folder"; }
  std::string cut() const override { return "Cut"; }
  std::string copy() const override { return "Copy"; }
  std::string selectAll() const override { return "Select all"; }
  std::string paste() const override { return "Paste"; }
  std::string rename() const override { return "Rename"; }
  std::string deleteLabel() const override { return "Delete"; }
  std::string fileTreeCopyAbsolutePath() const override { return "Copy Absolute Path"; }
  std::string fileTreeCopyPathFromProject() const override { return "Copy Path from Project"; }
  std::string fileTreeCopyFolderName() const override { return "Copy Folder Name"; }
  std::string fileTreeCopyFileName() const override { return "Copy File Name"; }
  std::string fileTreeCollapseAll() const override { return "Collapse All"; }
  std::string openFolder() const override { return "Open Folder"; }
  std::string notAFolder() const override { return "not a folder"; }
  std::string fileTreeNewFileTitle() const override { return "New File"; }
  std::string fileTreeFileExistsTitle() const override { return "File already exists"; }
  std::string fileTreeDeleteFolderTitle() const override { return "Delete Folder"; }
  std::string fileTreeDeleteFileTitle() const override { return "Delete File"; }
  std::string fileNameEmpty() const override { return "Name cannot be empty"; }
  // The doubled backslash is an escape in the source, and the user sees a single one. The text
  // names both separators, so the check behind it should refuse both, whichever platform it runs
  // on.
  std::string fileNameHasSeparator() const override { return "Name cannot contain / or \\"; }
  // Covers the two names that file systems reserve for the current and the parent folder. Names
  // that merely begin with a dot are not meant, and fileNameEmpty has its own message.
  std::string fileNameIsDots() const override { return "Name cannot be . or .."; }

  std::string outlineNoData() const override { return "No data"; }
  std::string outlineEmptyFile() const override { return "Empty file"; }
  // The capitals are part of the text and do not come from a style. The same holds for the other
  // headings in capitals, such as "SEARCH" and "COLORS", so a layout that wants normal case needs
  // another string.
  std::string outlineHeading() const override { return "STRUCTURE"; }

  std::string searchResultsHeading() const override { return "SEARCH"; }
  std::string searchResultsHint() const override { return "Search across files"; }
  std::string searchInvalidRegex() const override { return "Invalid regex"; }
  std::string searchSearching() const override { return "Searching…"; }

  std::string tabClose() const override { return "Close"; }
  std::string tabCloseOthers() const override { return "Close Others"; }
  std::string tabCloseAll() const override { return "Close All"; }
  std::string tabCloseToTheLeft() const override { return "Close to the Left"; }
  std::string tabCloseToTheRight() const override { return "Close to the Right"; }
  std::string tabCloseSaved() const override { return "Close Saved"; }
  std::string tabCopyPath() const override { return "Copy Path"; }
  std::string tabRevealInFinder() const override { return "Reveal in Finder"; }

  std::string diagnosticsFix() const override { return "Fix"; }
  std::string diagnosticsData() const override { return "Data"; }
  std::string diagnosticsIgnore() const override { return "Ignore"; }
  std::string diagnosticsAll() const override { return "All"; }
  std::string diagnosticsNoProblems() const override { return "No problems found"; }
  std::string diagnosticsNothingMatches() const override { return "Nothing matches this filter"; }
  std::string diagnosticsIgnoreReasonTitle() const override { return "Why ignore this?"; }
  std::string diagnosticsIgnoreReasonHint() const override {
    return "e.g. brand accent, contrast agreed with design";
  }
  std::string diagnosticsNoReason() const override { return "No reason"; }

  std::string deviceCycleNext() const override { return "Cycle device (next)"; }
  std::string devicePortrait() const override { return "Portrait"; }
  std::string deviceLandscape() const override { return "Landscape"; }
  std::string deviceCategoryPhones() const override { return "Phones"; }
  std::string deviceCategoryTablets() const override { return "Tablets"; }
  std::string deviceCategoryTv() const override { return "TV"; }

  std::string designSystemChooseKit() const override { return "Choose Brand Kit"; }
  std::string designSystemCreateKit() const override { return "Create Brand Kit"; }
  std::string designSystemDetachKit() const override { return "Detach kit"; }
  std::string designSystemKitUpdated() const override { return "Brand Kit updated"; }
  std::string refresh() const override { return "Refresh"; }
  std::string themeLight() const override { return "Light"; }
  std::string themeDark() const override { return "Dark"; }
  std::string designSystemColors() const override { return "COLORS"; }
  std::string designSystemTypography() const override { return "TYPOGRAPHY"; }
  std::string designSystemSpacing() const override { return "SPACING"; }
  std::string designSystemRadii() const override { return "RADII"; }
  std::string designSystemShadows() const override { return "SHADOWS"; }
  std::string designSystemComponents() const override { return "COMPONENTS"; }
  // The dash is written as an escape here and typed directly in other texts, but it is the same
  // character to the reader. The space that ends the first literal is needed, because the compiler
  // joins the two pieces without adding one and "Brand Kits" is split across them.
  std::string designSystemFooter() const override {
    return "The editor's design tokens \u2014 the single source of truth for the interface. Project Brand "
           "Kits arrive later.";
  }

  std::string inspectorTitle() const override { return "Inspector"; }
  std::string inspectorVariables() const override { return "Variables"; }
  // The brackets mark this as a remark about an empty list, not as an entry in it.
  // guestTreeNothingRendered uses the same convention.
  std::string inspectorNoVariables() const override { return "(no @-variables)"; }
  std::string inspectorSavedData() const override { return "Saved data"; }
  std::string guestPanelClear() const override { return "✕ clear"; }
  std::string guestTreeTitle() const override { return "Tree"; }
  std::string guestTreeNothingRendered() const override { return "(nothing rendered)"; }
  std::string inspectorReading() const override { return "Reading…"; }
  std::string inspectorPressRefresh() const override { return "Press refresh to read"; }
  std::string inspectorNothingSaved() const override { return "Empty: the app saved nothing"; }
  std::string inspectorClearCollection() const override { return "Clear collection"; }
  std::string buildsQueued() const override { return "Queued"; }
  std::string buildsBuilding() const override { return "Building"; }
  std::string buildsSucceeded() const override { return "Succeeded"; }
  std::string buildsFailed() const override { return "Failed"; }
  std::string buildsContentUpdate() const override { return "Content update"; }
  std::string buildsProjectBuilds() const override { return "Project builds"; }
  std::string buildsAllConfigurations() const override { return "All configurations"; }
  std::string buildsLinkToBuild() const override { return "Link the project to the cloud to build it"; }
  std::string buildsLoadFailed() const override { return "Could not load the builds"; }
  std::string buildsHistoryUnavailable() const override { return "Build history is not available on this server"; }
  std::string buildsNoBuildsYet() const override { return "No builds yet"; }
  // Ends with a space because a revision follows directly. A tool that trims trailing spaces from
  // texts would make the word and the number run together. syncRevision is the variant that takes
  // the revision and returns the whole phrase.
  std::string buildsRevision() const override { return "Revision "; }
  std::string buildsSentToInstalledApps() const override { return "Sent to installed apps"; }
  std::string buildsPublishedAsSite() const override { return "Published as a site"; }
  std::string buildsDownloadArtifact() const override { return "Download artifact"; }
  std::string buildsLinkProject() const override { return "Link project"; }
  std::string buildsConfiguration() const override { return "Configuration"; }
  std::string buildsAddGooglePlay() const override { return "Add a Google Play build"; }
  std::string buildsPublishUpdate() const override { return "Publish update"; }
  // Sets this action apart from a build: it reaches apps that are already installed and needs
  // neither a new build nor a store review. prePublishRuntimeRiseDetail describes the exception,
  // where users must first update the app.
  std::string buildsPublishUpdateDetail() const override { return "Sends this revision to apps that are already installed — no new build, no store review."; }
  std::string buildsPublishFailed() const override { return "It could not be sent"; }
  // Announces a side effect of starting a build while local edits exist, so it should be shown
  // before the user confirms. buildsUploadAndBuild words the button for the same situation.
  std::string buildsLocalChangesFirst() const override { return "Local changes will be uploaded first"; }
  std::string buildsThisRevisionIsBuilding() const override { return "This revision is building"; }
  std::string buildsBeforeBuilding() const override { return "Before building"; }
  std::string buildsIUnderstand() const override { return "I understand"; }
  std::string buildsBuildAgain() const override { return "Build again"; }
  std::string buildsBuild() const override { return "Build"; }
  std::string buildsUploadAndBuild() const override { return "Upload and build"; }
  std::string buildsSignInNeeded() const override { return "Sign in to build or publish this project"; }
  // One of several texts that each name a different obstacle and its remedy: signing in, paying,
  // freeing a site place or switching accounts. A caller has to tell these cases apart, since the
  // advice for one does not help with another.
  std::string buildsPaidPlanNeeded() const override { return "Builds need a paid plan. Pay for a subscription to build and publish this project."; }
  std::string buildsSiteCapReached() const override { return "The plan already holds as many sites as it allows. Take another project down, or move to a higher plan."; }
  std::string buildsOtherAccount() const override { return "This project belongs to another account. Switch accounts to build or publish it."; }
  std::string buildsOpenPlans() const override { return "Open plans"; }
  std::string buildsNewBuild() const override { return "＋ New build"; }
  std::string toolbarSignInAgain() const override { return "↻ Sign in again"; }
  std::string toolbarSignIn() const override { return "→ Sign in"; }
  std::string toolbarSyncProject() const override { return "Sync project"; }
  std::string toolbarBuildsOfThisProject() const override { return "Builds of this project"; }
  std::string toolbarChangeProjectLink() const override { return "Change project link"; }
  std::string toolbarUnlinkProject() const override { return "Unlink project"; }
  std::string toolbarAddAccount() const override { return "Add account"; }
  std::string toolbarSignOut() const override { return "Sign out"; }
  std::string toolbarAccount() const override { return "Account"; }
  std::string toolbarSyncing() const override { return "Syncing…"; }
  std::string toolbarProjectNotLinked() const override { return "Project not linked"; }
  std::string toolbarNoRevisionsYet() const override { return "No revisions yet"; }
  std::string toolbarTooManyRequests() const override { return "Too many requests — try later"; }
  std::string toolbarServerError() const override { return "Server error"; }
  std::string toolbarBuildQueued() const override { return "Build queued"; }
  std::string toolbarBuilding() const override { return "Building…"; }
  std::string toolbarBuildSucceeded() const override { return "Build succeeded"; }
  std::string toolbarBuildFailed() const override { return "Build failed"; }
  std::string historyNoCommittedRevisionsYet() const override { return "No committed revisions yet"; }
  std::string historyCurrent() const override { return "Current"; }
  std::string historyRestore() const override { return "Restore"; }
  std::string historyRestoreThisRevision() const override { return "Restore this revision?"; }
  // Ends with a space so that the suggested address can be placed right after it, possibly as a
  // clickable piece of its own.
  std::string linkSlugTakenUse() const override { return "Taken — use "; }
  std::string linkCreateAndLink() const override { return "Create and link"; }
  std::string linkOrganization() const override { return "Organization"; }
  std::string linkProjectLabel() const override { return "Project"; }
  std::string linkNoProjectsYet() const override { return "No projects in this organization yet."; }
  std::string linkCreateNewProject() const override { return "Create a new project"; }
  std::string linkNameLabel() const override { return "Name"; }
  std::string linkSlugLabel() const override { return "Slug (e.g. acme-shop)"; }
  // Tells the user that the slug must be unique across the whole platform, not just within an
  // organization. This explains why linkSlugTaken can appear even when the chosen organization has
  // no such project.
  std::string linkSlugHelper() const override { return "Auto from name · globally unique · used in the app domain"; }
  std::string linkFailedToLoadOrganizations() const override { return "Failed to load organizations"; }
  std::string linkFailedToLoadProjects() const override { return "Failed to load projects"; }
  std::string linkDialogTitle() const override { return "Link project to the platform"; }
  // The host is passed in and not written into the sentence, so the text stays right when the
  // console lives under a different name. It is placed without quotes in the middle of the
  // sentence.
  std::string linkNoOrganizations(const std::string& consoleHost) const override {
    return "No organizations available. Create one in the " + consoleHost + " web console.";
  }
  std::string linkSlugAndNameNeeded() const override { return "Provide a slug and project name"; }
  // The limits of a project slug are part of these messages: a slug of 3 to 40 characters fits
  // them, while 2 or 41 characters do not. Nothing here measures a slug, so the checking code and
  // the two numbers must be changed together. Workspace addresses have an upper limit of 63 and
  // messages of their own.
  std::string linkSlugTooShort() const override { return "At least 3 characters"; }
  std::string linkSlugTooLong() const override { return "At most 40 characters"; }
  std::string linkSlugBadCharacters() const override { return "Only lowercase latin letters, digits and dashes"; }
  std::string linkSlugBadEdges() const override { return "Cannot start or end with a dash"; }
  std::string linkSlugReserved() const override { return "This slug is reserved"; }
  std::string linkSlugTaken() const override { return "A project with this slug already exists"; }
  std::string linkCreateFailed() const override { return "Failed to create project"; }
  std::string linkAddressNote(const std::string& slug) const override {
    return "Address: " + slug + " · cannot be changed later";
  }
  // The title that goes with prePublishRuntimeRiseDetail, which adds the version and the cause.
  // Titles in this group say what will happen, and the details say why or what to do, so the pairs
  // should be kept together.
  std::string prePublishRuntimeRiseTitle() const override { return "This build will need users to update the app"; }
  std::string prePublishDomainsWithoutSiteTitle() const override { return "This project builds no website, so its domains route nothing"; }
  std::string buildsArtifactDownloadFailed() const override { return "Could not download the artifact"; }
  std::string templatesFromTemplateTitle() const override { return "Project from a template"; }
  std::string templatesNoneFound() const override { return "No templates — create a project.json by hand, or open another folder."; }
  std::string trustTitle() const override { return "Let the agent work in this folder?"; }
  // Spells out what permission means before it is given: the agent may read, change and run files
  // in the folder. If the agent gains or loses an ability, this sentence must follow, because the
  // user's consent rests on it.
  std::string trustWarning() const override { return "The agent will be able to read, change and run files here. Open it only if you know where this project came from."; }
  std::string trustNotNow() const override { return "Not now"; }
  std::string trustAllow() const override { return "Allow"; }
  std::string launchNotAFolderTitle() const override { return "Not a folder"; }
  // Uses curly quotes written in the text itself, not the straight ones that quotedEn adds. The
  // path is shown as given, so the user can recognise which item was opened by mistake.
  std::string launchNotAFolderDetail(const std::string& path) const override {
    return "“" + path + "” is a file, not a folder. Open a project's folder instead.";
  }
  std::string openLinkTitle() const override { return "Open the project from this link?"; }
  // The line breaks put the folder on a line of its own, so that a long path stays apart from the
  // wording and can be read in full before the user agrees. The path is shown unquoted and
  // unchanged.
  std::string openLinkDetail(const std::string& folder) const override {
    return "A link asks to open the folder:\n" + folder +
           "\nOpen it only if you trust where the link came from.";
  }
  std::string openLinkOpen() const override { return "Open"; }
  std::string inspectorRecordCount(std::int64_t n) const override {
    return countedEn(n, "record", "records");
  }
  // Calls std::to_string directly, which today gives the same digits as numberEn. If numberEn ever
  // starts to group digits, this line will not follow by itself. The word in front is the title
  // from guestTreeTitle.
  std::string guestTreeCount(std::int64_t n) const override { return "Tree (" + std::to_string(n) + ")"; }
  // Explains a sign-in that works now but will not outlast the program, because the system keyring
  // could not hold it. It is a notice, not a failure, so it belongs beside a user who is signed
  // in.
  std::string settingsSignInNotRemembered() const override {
    return "This sign-in is not remembered: the system keyring could not be used, so you will sign in again "
           "after a restart.";
  }
  std::string settingsSignIn() const override { return "Sign in"; }
  std::string settingsNotSignedIn() const override { return "Not signed in"; }
  std::string settingsSecurity() const override { return "Security"; }
  std::string settingsPasswordPlatformAccount() const override {
    return "The password for your platform account.";
  }
  std::string settingsPassword() const override { return "Password"; }
  std::string settingsLastChanged3Months() const override { return "Last changed: 3 months ago"; }
  std::string settingsChangePassword() const override { return "Change password"; }
  std::string settingsPlatformSessionPassword() const override {
    return "Your platform session and its password.";
  }
  std::string settingsDifferentModelsDifferentTasks() const override {
    return "Different models for different tasks";
  }
  std::string settingsLocal() const override { return "Local"; }
  std::string settingsAvailableModels() const override { return "Available models"; }
  std::string settingsEnableDisableModelsWorkspace() const override {
    return "Enable or disable models for your workspace. The radio button sets the default.";
  }
  std::string settingsAutoRouter() const override { return "Auto-router"; }
  std::string settingsTovikAutomaticallyPicksOptimal() const override {
    return "TOVIK automatically picks the optimal model for the task type — fast for iterations, powerful "
           "for complex layouts. Balances speed, quality and cost.";
  }
  std::string settingsModelLimits() const override { return "Model limits"; }
  std::string settingsSpendMonthPerModel() const override {
    return "Spend this month per model. Total budget: $50.";
  }
  std::string settingsModels() const override { return "Models"; }
  std::string settingsEnableModelsSetDefaults() const override {
    return "Enable models, set defaults, configure auto-routing and limits.";
  }
  std::string settingsConnectOwnApiKey() const override { return "Connect your own API key"; }
  std::string settingsUseOwnProviderKeys() const override {
    return "Use your own provider keys to reduce costs";
  }
  std::string settingsChannels() const override { return "Channels"; }
  std::string settingsGlobalDeliveryToggles() const override { return "Global delivery toggles."; }
  std::string settingsEmailNotifications() const override { return "Email notifications"; }
  // Ends with a space, since the receiving address is placed directly after it.
  std::string settingsTo() const override { return "To "; }
  std::string settingsBrowserPush() const override { return "Browser push"; }
  std::string settingsWhenTovikTabOpen() const override { return "When the TOVIK tab is open"; }
  std::string settingsEvents() const override { return "Events"; }
  std::string settingsChooseWhichEventsReceive() const override {
    return "Choose which events to receive notifications for.";
  }
  std::string settingsNotifications() const override { return "Notifications"; }
  std::string settingsChooseWhatNotifiedAbout() const override {
    return "Choose what to be notified about and where.";
  }
  std::string settingsEventGenerationDone() const override { return "Generation complete"; }
  std::string settingsEventGenerationDoneDetail() const override { return "When TOVIK AI finishes building"; }
  std::string settingsEventComments() const override { return "Comments & mentions"; }
  std::string settingsEventCommentsDetail() const override { return "When you are tagged in a project"; }
  std::string settingsEventQuota() const override { return "Generation quota"; }
  // The 80% is written into the sentence and is not read from a setting, so a different threshold
  // for this notice needs a change here as well.
  std::string settingsEventQuotaDetail() const override { return "When 80% of the limit is used"; }
  std::string settingsEventProductNews() const override { return "Product news & updates"; }
  std::string settingsEventProductNewsDetail() const override { return "Monthly digest"; }
  std::string settingsTaskUiGeneration() const override { return "UI generation"; }
  std::string settingsTaskCarousel() const override { return "Carousel"; }
  std::string settingsTaskChatEdit() const override { return "Chat / edit"; }
  // The platform's name comes from the caller and opens the title, which keeps the name itself out
  // of this text.
  std::string settingsPlatformTitle(const std::string& platformName) const override {
    return platformName + " platform";
  }
  std::string settingsNavHeading() const override { return "SETTINGS"; }
  std::string settingsAccountActions() const override { return "Account Actions"; }
  std::string settingsSectionInDevelopment() const override { return "Section in development"; }
  std::string settingsWorkspaces() const override { return "Workspaces"; }
  std::string settingsManageTeamsMembersRoles() const override { return "Manage teams, members and roles."; }
  // Names the folder to look at, because the usual cause is a missing layout project.
  // brandKitEditorMissing points to the same path, so moving the folder affects both messages.
  std::string settingsInterfaceDidNotLoad() const override {
    return "The interface did not load — check assets/editor_ui";
  }
  std::string settingsPalettesFontsLogosGenerations() const override {
    return "Palettes, fonts and logos for generations.";
  }
  std::string settingsBrandKitManagementIn() const override {
    return "Brand Kit management is in the Brand Kits section of the app.";
  }
  std::string settingsGoBrandKits() const override { return "Go to Brand Kits"; }
  std::string settingsAccessKeysWebhooksIntegrations() const override {
    return "Access keys and webhooks for integrations.";
  }
  std::string settingsApiKeyGenerationWebhook() const override {
    return "API key generation and webhook configuration will appear here.";
  }
  std::string settingsCreateApiKey() const override { return "Create API key"; }
  std::string settingsUnsavedChanges() const override { return "Unsaved changes"; }
  std::string settingsCancel() const override { return "Cancel"; }
  std::string settingsSave() const override { return "Save"; }
  std::string settingsTitle() const override { return "Settings"; }
  std::string settingsNavWorkspaces() const override { return "Workspaces"; }
  std::string settingsNavBilling() const override { return "Billing"; }
  std::string settingsNavBrandKits() const override { return "Brand Kits"; }
  std::string settingsNavApi() const override { return "API"; }
  // Combines the bad news with the assurance that work is saved locally, as
  // homeYoureOfflineTovikCant also does. Both sentences rely on edits being written to the device
  // without a session or a connection.
  std::string homeSessionExpiredSignIn() const override {
    return "Your session expired — sign in again to sync and build. Your work is saved locally.";
  }
  std::string homeSignInAgain() const override { return "Sign in again"; }
  std::string homeYoureOfflineTovikCant() const override {
    return "You're offline — TOVIK can't sync right now. Your work is saved locally.";
  }
  std::string homeSignInSyncProjects() const override {
    return "Sign in to sync projects and build apps — without an account they stay only on this device.";
  }
  std::string homeNoBrandKit() const override { return "No brand kit"; }
  std::string homeDropFileHere() const override { return "Drop a file here"; }
  // States the accepted formats and the size limit as plain text. Neither is checked here, so the
  // code that takes the file has to agree with this line when formats or the limit change.
  std::string homePngJpgPdfFigma() const override { return "PNG, JPG, PDF or Figma export · up to 20 MB"; }
  std::string homePasteLinkFigmaMockup() const override { return "Paste a link (Figma, mockup URL)…"; }
  std::string homeAttach() const override { return "Attach"; }
  std::string homeUploadFilePasteLink() const override {
    return "Upload a file or paste a link — AI will use it during generation.";
  }
  std::string homeOr() const override { return "or"; }
  std::string homeAdd() const override { return "Add"; }
  std::string homeAskSomethingDescribeWhat() const override {
    return "Ask something, or describe what to build…";
  }
  std::string homeShowVariants() const override { return "Show variants"; }
  std::string homeGenerate() const override { return "Generate"; }
  std::string homeSeeAllProjects() const override { return "See all projects"; }
  std::string homeRecentProjects() const override { return "Recent projects"; }
  std::string homeNoProjectsYet() const override { return "No projects yet"; }
  // For a filter that excludes every project. homeNoProjectsYet is for a user who has none, and
  // mixing the two would suggest that projects had been lost. The Brand Kit texts make the same
  // distinction with brandKitsNoMatch and brandKitsEmptyTitle.
  std::string projectsNoMatch() const override { return "No project matches your search"; }
  std::string homeWhereShallWeStart() const override { return "Where shall we start?"; }
  std::string homeAskAnythingHandOver() const override {
    return "Ask anything, hand over files, ask for an image — or describe an app and we will build it.";
  }
  // In small letters because the word is meant for the middle of homeGreeting, after "Good". The
  // hours at which the parts of the day begin are decided by the caller.
  std::string homeMorning() const override { return "morning"; }
  std::string homeAfternoon() const override { return "afternoon"; }
  std::string homeEvening() const override { return "evening"; }
  std::string projectsTitle() const override { return "Projects"; }
  std::string projectsNewProject() const override { return "New project"; }
  std::string projectsFilterNameBrandKit() const override { return "Filter by name or Brand Kit…"; }
  std::string projectsSort() const override { return "Sort:"; }
  std::string projectsGrid() const override { return "Grid"; }
  std::string projectsList() const override { return "List"; }
  std::string projectsWorkspace() const override { return "Workspace"; }
  std::string projectsOnDevice() const override { return "On this device"; }
  std::string projectsNameProjectChooseType() const override {
    return "Name your project and choose the type. Details later.";
  }
  std::string projectsProjectName() const override { return "Project name"; }
  std::string projectsEGAnalyticsDashboard() const override { return "e.g. Analytics Dashboard"; }
  std::string projectsProjectType() const override { return "Project type"; }
  std::string projectsUiInterface() const override { return "UI / Interface"; }
  std::string projectsDashboardsLandingPages() const override { return "Dashboards, landing pages"; }
  std::string projectsSlideSeries() const override { return "Slide series"; }
  std::string projectsCreate() const override { return "Create"; }
  std::string projectsSortByDate() const override { return "By date"; }
  std::string projectsSortByName() const override { return "By name"; }
  std::string projectsSortByUsage() const override { return "By usage"; }
  std::string brandKitsTitle() const override { return "Brand Kits"; }
  std::string brandKitsAdd() const override { return "Add Brand Kit"; }
  std::string brandKitsSearchHint() const override { return "Search Brand Kits…"; }
  std::string brandKitSourceFigma() const override { return "Figma"; }
  std::string brandKitSourceJson() const override { return "JSON"; }
  std::string brandKitSourceManual() const override { return "Manual"; }
  std::string brandKitSourceInstagram() const override { return "Instagram"; }
  std::string brandKitsGridView() const override { return "Grid view"; }
  std::string brandKitsListView() const override { return "List view"; }
  std::string brandKitEdit() const override { return "Edit"; }
  std::string brandKitDuplicate() const override { return "Duplicate"; }
  std::string brandKitExportJson() const override { return "Export JSON"; }
  std::string brandKitFontHeadline() const override { return "Headline"; }
  std::string brandKitFontBody() const override { return "Body"; }
  std::string brandKitsEmptyTitle() const override { return "No Brand Kits yet"; }
  // Quotes the label of brandKitsAdd so that the user can find the button. The two strings are not
  // connected, so a renamed button needs an edit here.
  std::string brandKitsEmptyHint() const override { return "Create one with “Add Brand Kit”."; }
  std::string brandKitsNoMatch() const override { return "No Brand Kits match your filter"; }
  std::string brandKitDeleteTitle() const override { return "Delete Brand Kit?"; }
  std::string brandKitEditorMissing() const override {
    return "The editor’s interface could not be loaded. Check that the layout project (assets/editor_ui) is "
           "checked out.";
  }
  std::string brandKitSave() const override { return "Save"; }
  std::string brandKitDeleteKit() const override { return "Delete kit"; }
  // Ends with a colon and a space and expects the cause to be added by the caller, like the two
  // messages after it. Other failure texts, such as codeEditorOpenFailed, take the error as an
  // argument and place it themselves.
  std::string brandKitSaveFailed() const override { return "The kit could not be saved: "; }
  std::string brandKitCreateFailed() const override { return "The kit could not be created: "; }
  std::string brandKitDeleteFailed() const override { return "The kit could not be deleted: "; }
  std::string helpGen() const override { return "Generation"; }
  std::string helpGenDesc() const override { return "Prompts, models, iterations and export."; }
  std::string helpBrand() const override { return "Brand Kit"; }
  std::string helpBrandDesc() const override { return "Colors, fonts, logos and kit setup."; }
  std::string helpTmpl() const override { return "Templates"; }
  std::string helpTmplDesc() const override { return "Starting points for any project type."; }
  std::string helpWs() const override { return "Workspace"; }
  std::string helpWsDesc() const override { return "Teams, members and plan management."; }
  std::string helpBilling() const override { return "Billing"; }
  std::string helpBillingDesc() const override { return "Plans, invoices and payment methods."; }
  std::string helpApi() const override { return "API & Integrations"; }
  std::string helpApiDesc() const override { return "API keys, webhooks and integrations."; }
  std::string helpArticle1Title() const override { return "Getting started with AI generation"; }
  std::string helpArticle1Meta() const override { return "Generation · 5 min read"; }
  std::string helpArticle2Title() const override { return "Setting up your first Brand Kit"; }
  std::string helpArticle2Meta() const override { return "Brand Kit · 8 min read"; }
  std::string helpArticle3Title() const override { return "Inviting team members to your workspace"; }
  std::string helpArticle3Meta() const override { return "Workspace · 3 min read"; }
  std::string helpArticle4Title() const override { return "Managing your subscription and billing"; }
  std::string helpArticle4Meta() const override { return "Billing · 4 min read"; }
  std::string helpArticle5Title() const override { return "Connecting your own API key"; }
  std::string helpArticle5Meta() const override { return "API · 6 min read"; }
  std::string helpTopicGen() const override { return "Generation"; }
  std::string helpTopicBilling() const override { return "Billing"; }
  std::string helpTopicAccount() const override { return "Account"; }
  std::string helpTopicOther() const override { return "Other"; }
  std::string helpSupportCenter() const override { return "Support Center"; }
  std::string helpHeading() const override { return "How can we help?"; }
  std::string helpLead() const override {
    return "Knowledge base, generation guides, Brand Kit setup and answers to common questions.";
  }
  std::string helpSearchHint() const override { return "Search for articles…"; }
  std::string helpBrowse() const override { return "Browse by Category"; }
  std::string helpPopular() const override { return "Popular Articles"; }
  std::string helpContactTitle() const override { return "Contact Support"; }
  std::string helpContactLead() const override {
    return "Our team usually responds within one business day.";
  }
  std::string helpTopic() const override { return "Topic"; }
  std::string helpMessage() const override { return "Message"; }
  std::string helpMessageHint() const override { return "Describe your issue or question…"; }
  std::string helpSend() const override { return "Send message"; }
  // The contact address is a parameter, so it can change without touching the wording. It stands
  // in the middle of the sentence and should come without punctuation around it.
  std::string helpContactNote(const std::string& supportEmail) const override {
    return "Ticket submission is coming soon — email " + supportEmail + " in the meantime.";
  }
  std::string styleLibraryTitle() const override { return "Style Library"; }
  std::string styleLibraryCount() const override { return "0 recipes"; }
  std::string styleLibraryLead() const override {
    return "Style recipes combine a palette mood, type pair, density, radii and tone — applied on top of a "
           "Brand Kit.";
  }
  std::string styleLibrarySave() const override { return "Save current style as recipe"; }
  std::string styleLibraryNotice() const override {
    return "Style recipes are presentational — applying a recipe over a Brand Kit is deferred to a future "
           "milestone.";
  }
  std::string styleLibraryToKits() const override { return "Go to Brand Kits"; }
  std::string styleLibraryAll() const override { return "All"; }
  std::string styleLibraryMine() const override { return "Mine"; }
  std::string styleLibraryTovik() const override { return "TOVIK"; }
  std::string styleLibraryTeam() const override { return "Team"; }
  std::string styleLibraryAllStyles() const override { return "All styles"; }
  std::string styleLibraryMinimal() const override { return "Minimal"; }
  std::string styleLibraryBold() const override { return "Bold"; }
  std::string styleLibraryCorporate() const override { return "Corporate"; }
  std::string styleLibraryPlayful() const override { return "Playful"; }
  std::string styleLibraryEditorial() const override { return "Editorial"; }
  std::string styleLibraryDialogTitle() const override { return "Save style as recipe"; }
  std::string styleLibraryDialogLead() const override {
    return "Capture the current style settings — palette mood, type pair, density, radii and tone.";
  }
  std::string styleLibraryName() const override { return "Recipe name"; }
  std::string styleLibraryNamePlaceholder() const override { return "e.g. Compact Corporate"; }
  std::string styleLibraryVisibility() const override { return "Visibility"; }
  std::string styleLibraryPrivate() const override { return "Private"; }
  std::string styleLibraryCancel() const override { return "Cancel"; }
  std::string styleLibrarySaveRecipe() const override { return "Save recipe"; }
  std::string workspaceErrorNameTaken() const override {
    return "That address is already taken — pick another";
  }
  std::string workspaceErrorNameInvalid() const override {
    // Names both the name and the address because this message does not know which of the two was
    // refused. The workspaceSlug messages further down are more exact and suit checks made before
    // anything is sent.
    return "The platform refused the name or the address";
  }
  std::string workspaceErrorSignedOut() const override { return "Sign in first"; }
  std::string workspaceErrorForbidden() const override { return "Not enough rights for this"; }
  std::string workspaceErrorRateLimited() const override { return "Too often — wait a moment"; }
  std::string workspaceErrorBillingOwnerProtected() const override {
    // Gives the order of steps that resolves the refusal: ownership has to be transferred before
    // the role of the paying member can be changed.
    return "This member pays for the organisation. Transfer ownership first, then change their role";
  }
  std::string workspaceErrorTransferAnswered() const override {
    return "This offer has already been answered. Refresh the list.";
  }
  std::string workspaceErrorTransferStale() const override {
    // Differs from workspaceErrorTransferAnswered in the remedy. There the offer is settled and a
    // refresh is enough, while here the workspace changed in the meantime, so the offer has to be
    // made again after the refresh.
    return "The workspace changed while the offer was waiting. Refresh the list and offer again.";
  }
  std::string workspaceErrorTransferAlreadyOffered() const override {
    return "Ownership is already offered to someone. Revoke the previous offer first.";
  }
  std::string workspaceErrorTransferToSelf() const override { return "You already own this workspace."; }
  std::string workspaceErrorPlatformUnreachable() const override {
    return "The platform is unreachable — check the connection";
  }
  // The fallback for failures that none of the more specific workspace messages describes. It
  // gives no cause, so a known reason should be matched to its own text first.
  std::string workspaceErrorUnknown() const override { return "Something went wrong — please try again"; }
  std::string workspaceSlugEmpty() const override { return "Enter an address"; }
  std::string workspaceSlugTooShort() const override {
    // Together with workspaceSlugTooLong this describes addresses of 3 to 63 characters: 2 is too
    // short, 3 and 63 fit, and 64 is too long. An empty address has a separate message,
    // workspaceSlugEmpty, so that case should be tested before the length.
    return "The address is shorter than three characters";
  }
  std::string workspaceSlugTooLong() const override { return "The address is longer than 63 characters"; }
  std::string workspaceSlugBadCharacters() const override { return "Latin letters, digits and dashes only"; }
  std::string workspaceSlugBadEdges() const override { return "The address cannot start or end with a dash"; }
  std::string workspacesOwner() const override { return "Owner"; }
  std::string workspacesAdmin() const override { return "Admin"; }
  std::string workspacesViewer() const override { return "Viewer"; }
  std::string workspacesDeleteWorkspaceTitle() const override { return "Delete workspace?"; }
  std::string workspacesDeleteWorkspaceAction() const override { return "Delete workspace"; }
  std::string workspacesRole() const override { return "Role"; }
  std::string workspacesInvite() const override { return "Invite"; }
  std::string workspacesCreateWorkspace() const override { return "Create workspace"; }
  std::string workspacesNoWorkspacesYetCreate() const override {
    return "No workspaces yet — create one to start";
  }
  std::string workspacesMembersRoles() const override { return "Members & Roles"; }
  std::string workspacesCurrent() const override { return "Current"; }
  std::string workspacesSwitch() const override { return "Switch"; }
  std::string workspacesRenameWorkspace() const override { return "Rename workspace"; }
  std::string workspacesCouldntLoadMembers() const override { return "Couldn't load members"; }
  std::string workspacesNoMembersYet() const override { return "No members yet"; }
  std::string workspacesRemove() const override { return "Remove"; }
  std::string workspacesInvitationSent() const override { return "Invitation sent"; }
  std::string workspacesWorkspaceName() const override { return "Workspace name"; }
  std::string workspacesAddress() const override { return "Address"; }
  std::string workspacesJoined() const override { return "You've joined the workspace"; }
  std::string workspacesNowOwner() const override { return "You're now the workspace owner"; }
  std::string workspacesOwnershipOffered() const override {
    return "Ownership offered — waiting for an answer";
  }
  std::string accountVerificationSent() const override {
    return "The e-mail is on its way — check your inbox";
  }
  // States the sending limit in words. The limit itself is enforced elsewhere, so a different
  // interval has to be entered here by hand.
  std::string accountVerificationTooOften() const override { return "Too often: one e-mail a minute"; }
  std::string workspacesMenuHeading() const override { return "WORKSPACES"; }
  std::string accountGuest() const override { return "Guest"; }
  std::string accountFree() const override { return "Free"; }
  std::string accountPaymentFailed() const override { return "payment failed"; }
  std::string accountSessionExpired() const override { return "Session expired"; }
  std::string accountWorkingOffline() const override { return "Working offline"; }
  std::string accountOnline() const override { return "Online"; }
  std::string accountMenuProfile() const override { return "Profile"; }
  std::string accountMenuSettings() const override { return "Settings"; }
  std::string accountMenuRegister() const override { return "Register"; }
  std::string modelStatusAiOffline() const override { return "AI offline"; }
  std::string modelStatusAllModelsOnline() const override { return "All models online"; }
  std::string modelStatusAiNotSetUp() const override { return "AI not set up"; }
  std::string modelStatusLoadingModel() const override { return "Loading model…"; }
  std::string navHome() const override { return "Home"; }
  std::string navTemplates() const override { return "Templates"; }
  std::string navPublications() const override { return "Publications"; }
  std::string navHelp() const override { return "Help"; }
  std::string topbarSearch() const override { return "Search…"; }
  std::string topbarMarkAllRead() const override { return "Mark all as read"; }
  std::string topbarNoNotifications() const override { return "No notifications"; }
  std::string topbarToggleLightDarkTheme() const override { return "Toggle light/dark theme"; }
  std::string versionsPageTitle() const override { return "Version history"; }
  std::string versionsPageAll() const override { return "All"; }
  std::string versionsPageNamed() const override { return "Named"; }
  std::string versionsPageAuto() const override { return "Auto"; }
  std::string versionsPagePreview() const override { return "Preview"; }
  std::string versionsPageCompare() const override { return "Compare"; }
  std::string versionsPageChanges() const override { return "Changes"; }
  std::string versionsPageFrom() const override { return "From"; }
  std::string versionsPageTo() const override { return "To"; }
  std::string versionsPageAdded() const override { return "+0 added"; }
  std::string versionsPageRemoved() const override { return "-0 removed"; }
  std::string versionsPageRestoreNote() const override {
    // Tells the user that a restore adds a version to the history and does not remove the later
    // ones. The action behind it has to work that way for the sentence to stay true.
    return "Restoring will create a new version from this snapshot.";
  }
  std::string versionsPageRestore() const override { return "Restore this version"; }
  std::string versionsPageNameTitle() const override { return "Name this version"; }
  std::string versionsPageNameBody() const override {
    return "Give this snapshot a meaningful name so you can find it later.";
  }
  std::string versionsPageNameLabel() const override { return "Version name"; }
  std::string versionsPageNamePlaceholder() const override { return "e.g. Before palette change"; }
  std::string versionsPageNameSave() const override { return "Save name"; }
  std::string versionsPageNameCancel() const override { return "Cancel"; }
  // A verb here, the action of giving a version a name, while linkNameLabel returns the same
  // English word as a noun. Keeping two methods lets other languages use two different words.
  std::string versionsPageNameAction() const override { return "Name"; }
  std::string outputThemeSystem() const override { return "System"; }
  std::string outputThemeAutoSaved() const override { return "Auto-saved"; }
  std::string outputThemeBrandKitAccentTint() const override { return "Brand Kit accent tint"; }
  std::string outputThemeApplyBrandKitAccent() const override {
    return "Apply Brand Kit accent color to generated design";
  }
  // Prevents a mix-up between two themes: this one affects the generated design, and the editor's
  // own theme is set elsewhere. The path with the arrow repeats names from the settings, so it
  // must follow if that section is renamed or moved.
  std::string outputThemeEditorThemeNote() const override {
    return "This theme controls the generated design only. The editor UI theme is set in Settings → "
           "Appearance.";
  }
  std::string outputThemeTitle() const override { return "Output Theme"; }
  std::string outputThemeLead() const override {
    return "Controls the color theme of the generated design — independent of the editor UI theme.";
  }
  std::string outputThemeThemeVariant() const override { return "Theme variant"; }
  // Concerns a single screen, like outputThemeDoneScreen. outputThemeApplied is the message for a
  // change made to all screens at once.
  std::string outputThemeAppliedScreen() const override { return "Applied to this screen"; }
  std::string outputThemeDoneScreen() const override { return "Done — this screen"; }
  std::string outputThemeApplyAllScreens() const override { return "Apply to all screens"; }
  std::string outputThemeOnAcmeRed() const override { return "On — Acme Red"; }
  std::string outputThemeOff() const override { return "Off"; }
  std::string outputThemePropertiesHeading() const override { return "Output theme"; }
  std::string outputThemeBrandKitTint() const override { return "Brand Kit tint"; }
  std::string outputPreviewProduct() const override { return "Product"; }
  std::string outputPreviewPricing() const override { return "Pricing"; }
  std::string outputPreviewContact() const override { return "Contact"; }
  std::string outputPreviewGetStartedFree() const override { return "Get started free"; }
  std::string outputPreviewAllMetricsBeautifullyOrganized() const override {
    return "All your metrics, beautifully organized";
  }
  std::string outputPreviewRealTimeDashboardsPowered() const override {
    return "Real-time dashboards powered by TOVIK AI — from prompt to pixel in seconds.";
  }
  std::string outputPreviewActiveUsers() const override { return "Active users"; }
  std::string outputPreviewRetention() const override { return "Retention"; }
  std::string outputPreviewAvgSpend() const override { return "Avg. spend"; }
  std::string outputPreviewProPlan() const override { return "Pro Plan"; }
  std::string outputPreviewUnlimitedGenerationsBrandKit() const override {
    return "Unlimited generations, Brand Kit sync, and team seats.";
  }
  std::string outputPreviewUnlimited() const override { return "Unlimited"; }
  std::string outputPreviewTeamSeats() const override { return "Team seats"; }
  // Begins with a slash because it follows a price, as in an amount and then "/ month". It holds
  // no amount of its own.
  std::string outputPreviewMonth() const override { return "/ month"; }
  std::string handoffCanvasStartFree() const override { return "Start for free"; }
  std::string handoffCanvasDesignSpeedThought() const override { return "Design at the speed of thought"; }
  std::string handoffCanvasGenerateProductionReadyInterfaces() const override {
    return "Generate production-ready interfaces from a prompt — no code required.";
  }
  std::string handoffCanvasForeverFree() const override { return "Forever free"; }
  std::string handoffCanvasPerSeatMo() const override { return "Per seat / mo"; }
  std::string handoffCanvasBestValue() const override { return "Best value"; }
  std::string handoffCanvasClickInspect() const override { return "Click to inspect"; }
  std::string handoffPageRedlines() const override { return "Redlines"; }
  std::string handoffPageReadyHandoff() const override { return "Ready for handoff"; }
  std::string handoffPageShareLink() const override { return "Share link"; }
  std::string handoffPageCssCopiedClipboard() const override { return "CSS copied to clipboard"; }
  std::string handoffPanelRedlineSpec() const override { return "Redline spec"; }
  std::string handoffPanelDownloadSpec() const override { return "Download spec"; }
  std::string handoffPanelExportRequiresBackendConnection() const override {
    return "Export requires a backend connection — deferred to a future milestone.";
  }
  std::string handoffPanelCopyCss() const override { return "Copy CSS"; }
  std::string handoffPanelInspector() const override { return "Inspector"; }
  std::string projectStateInCloud() const override { return "In cloud"; }
  std::string projectStateOnDisk() const override { return "On disk"; }
  std::string projectStateLocal() const override { return "Local"; }
  std::string projectsRemoveFromRecent() const override { return "Remove from recent"; }
  std::string projectsDownload() const override { return "Download"; }
  std::string templatesUse() const override { return "Use"; }
  std::string publicationsUnavailable() const override {
    return "The publications screen could not be shown.";
  }
  std::string paletteSpecHandoff() const override { return "Spec Handoff"; }
  std::string paletteNewProject() const override { return "New Project"; }
  // The ellipsis follows the common convention that the command asks for something more before it
  // acts, here the project to open. paletteNewProject is written without one.
  std::string paletteOpenProject() const override { return "Open project…"; }
  std::string fileChooserOpenFolder() const override { return "Open folder"; }
  std::string fileChooserSaveScreenshot() const override { return "Save screenshot"; }
  std::string fileChooserSaveBuild() const override { return "Save build"; }
  std::string fileChooserDownloadApp() const override { return "Download app"; }
  std::string fileChooserLogo() const override { return "Logo"; }
  std::string fileChooserImages() const override { return "Images"; }
  std::string fileChooserFonts() const override { return "Fonts"; }
  std::string fileChooserIconFonts() const override { return "Icon fonts"; }
  std::string settingsEmailColumn() const override { return "Email"; }
  std::string settingsPushColumn() const override { return "Push"; }
  // A lead-in in small letters with a space at the end, so the list of values can follow on the
  // same line. The caller joins the values and chooses their separator.
  std::string hoverAllowedValues() const override { return "allowed: "; }
};

// Gives callers the abstract type and keeps the concrete class out of their sight, so they need
// nothing but this function's declaration. The pointer is to a const object, which fits a class
// whose methods are all const.
std::shared_ptr<const EditorLocalizations> makeEditorLocalizationsEn() {
  // Each call creates a new object, so a caller that needs the texts often should keep the
  // pointer. The result converts to a pointer to the base type on return, and the shared ownership
  // still remembers the real class, so the object is destroyed correctly when the last holder lets
  // go.
  return std::make_shared<const EditorLocalizationsEn>();
}

}  // namespace tovik::editor_ui
