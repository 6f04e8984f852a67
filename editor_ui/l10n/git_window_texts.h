#pragma once

// The texts of the native git window (outcome notices, the remote row, the connect view and the
// conflicts view) in English and Russian, following the studio's language as every native view
// does. Kept beside the main tables so that the git window's texts change in one small file.

#include <cstddef>
#include <string>

namespace tovik::editor_ui {

class EditorLocalizations;

struct GitWindowTexts {
  // The window's frame, its rows and its two columns.
  std::string title, close, noEngine, notUnderVersionControl, createRepository, takeHistory, detached;
  std::string (*inProgress)(const std::string& operation);
  // The window's line when its document cannot be shown: the session's state and branch.
  std::string (*stateLine)(const std::string& state, const std::string& branch);
  std::string branches, newBranch, createBranch, policy, on, off, pushOnCommit, pullBeforePush,
      deleteFinishedBranches;
  std::string (*protectBranch)(const std::string& branch);
  std::string (*integration)(const std::string& name);
  std::string noChanges, commitMessage, commit, proposeMessage, writing, history, noCommitsYet;
  // What a pressed Commit lacks, and where it is given.
  std::string whyNoMessage, whyNoAuthor;
  std::string (*changesCount)(std::size_t count);
  // Why the proposal is a plain message: the kind ("timedOut"…), the back end asked, what failed.
  std::string (*plainMessage)(const std::string& kind, const std::string& backend, const std::string& detail);
  std::string drawingScreens, noPicture, before, after, diff;
  std::string (*percentChanged)(long percent);

  // Outcome notices; `label` is the count or the name the session reports.
  std::string (*committed)(const std::string& label);
  std::string (*committedAndPushed)(const std::string& label);
  std::string (*switched)(const std::string& label);
  std::string (*connected)(const std::string& label);
  std::string disconnected;
  std::string (*pushed)(const std::string& label);
  std::string (*pulled)(const std::string& label);
  std::string (*fetched)(const std::string& label);
  // The repositories inside the project that a commit left out, named and counted.
  std::string (*leftOut)(const std::string& names, std::size_t count);
  // The window's error line for an error code ("needsGit"…) and what the engine said.
  std::string (*error)(const std::string& code, const std::string& detail);

  // The remote row and the question before a disconnect or an abort.
  std::string remote, none, connectEllipsis, pull, push, fetch, connection, disconnect, abort, cancel;
  std::string (*disconnectQuestion)(const std::string& remote);
  std::string (*abortQuestion)(const std::string& operation);
  // A stopped operation's name ("merge", "pull", "finish"…) as a word of the language.
  std::string (*operation)(const std::string& code);

  // The connect view.
  std::string connectTitle, connectLead, remoteAddress, noKeyYet, addPublicKey, noOpenSsh, createKey,
      accessToken;
  std::string testing, remoteAnswered, back, test, connect;
  std::string (*remoteRefused)(const std::string& error);

  // The conflicts view.
  std::string deletedHere, deletedThere, changedBoth, resolved, keepMine, takeTheirs, mergeKeys,
      readingConflicts;
  std::string pullStopped, integrationStopped, continueLabel;
  std::string (*mine)(const std::string& text);
  std::string (*theirs)(const std::string& text);
  std::string (*keysSummary)(std::size_t mine, std::size_t theirs, std::size_t both);
};

// The engine's error codes ("authFailed"…) as a reason in each language.
[[nodiscard]] std::string gitRefusalReasonEn(const std::string& code);
[[nodiscard]] std::string gitRefusalReasonRu(const std::string& code);
[[nodiscard]] std::string gitErrorTextEn(const std::string& code, const std::string& detail);
[[nodiscard]] std::string gitErrorTextRu(const std::string& code, const std::string& detail);

// English without a scope's texts.
[[nodiscard]] const GitWindowTexts& gitWindowTexts(const EditorLocalizations* texts);

}  // namespace tovik::editor_ui
