/*
 * Decides which of the members competing for a pointer gets it. Members join through add, close
 * settles what is already clear, and sweep forces a decision unless the arena is held. A deciding
 * path erases the arena before it calls the members, so a callback that re-enters the manager
 * finds nothing left to decide for that pointer. Members are kept as raw pointers and must leave
 * through removeMember before they die.
 */
#include "quillon/gestures/gesture_arena.h"

#include <algorithm>

namespace quillon {

void GestureArenaManager::add(int pointer, GestureArenaMember* member) {
  Arena& arena = arenas_[pointer];
  // A member joins once, and the order of joining matters because sweep favours the first.
  if (std::find(arena.members.begin(), arena.members.end(), member) == arena.members.end())
    arena.members.push_back(member);
}

void GestureArenaManager::close(int pointer) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  it->second.open = false;
  tryToResolve(pointer);
}

void GestureArenaManager::sweep(int pointer) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  // A held arena only remembers the sweep; release carries it out.
  if (it->second.held) {
    it->second.sweepPending = true;
    return;
  }
  // The list is copied because erasing the arena destroys it before the callbacks run.
  std::vector<GestureArenaMember*> members = it->second.members;
  arenas_.erase(it);
  if (members.empty()) return;
  members.front()->acceptGesture(pointer);
  for (size_t i = 1; i < members.size(); ++i) members[i]->rejectGesture(pointer);
}

void GestureArenaManager::hold(int pointer) {
  auto it = arenas_.find(pointer);
  if (it != arenas_.end()) it->second.held = true;
}

void GestureArenaManager::release(int pointer) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  // Cleared first, or the sweep below would see the hold and defer itself again.
  it->second.held = false;
  if (it->second.sweepPending) sweep(pointer);
}

void GestureArenaManager::resolve(int pointer, GestureArenaMember* member, GestureDisposition disposition) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  Arena& arena = it->second;
  // A member that has already left cannot claim or reject again.
  if (std::find(arena.members.begin(), arena.members.end(), member) == arena.members.end()) return;
  if (disposition == GestureDisposition::rejected) {
    arena.members.erase(std::find(arena.members.begin(), arena.members.end(), member));
    if (arena.eagerWinner == member) arena.eagerWinner = nullptr;
    member->rejectGesture(pointer);
    // While the arena is open more members may still join, so a sole survivor has to wait for
    // close.
    if (!arena.open) tryToResolve(pointer);
  } else if (arena.open) {
    // Claims made while the down is still being dispatched wait for the arena to close.
    if (!arena.eagerWinner) arena.eagerWinner = member;
  } else {
    resolveInFavorOf(pointer, member);
  }
}

void GestureArenaManager::removeMember(GestureArenaMember* member) {
  // The pointers are collected first because tryToResolve can erase arenas, which would break a
  // loop over the map. The leaving member gets no rejectGesture call.
  std::vector<int> pointers;
  for (auto& [pointer, arena] : arenas_)
    if (std::find(arena.members.begin(), arena.members.end(), member) != arena.members.end()) pointers.push_back(pointer);
  for (int pointer : pointers) {
    Arena& arena = arenas_[pointer];
    arena.members.erase(std::find(arena.members.begin(), arena.members.end(), member));
    if (arena.eagerWinner == member) arena.eagerWinner = nullptr;
    if (!arena.open) tryToResolve(pointer);
  }
}

// Settles the arena if one member is left or an early claim is waiting; otherwise several members
// go on competing. A hold does not prevent this.
void GestureArenaManager::tryToResolve(int pointer) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  Arena& arena = it->second;
  if (arena.members.size() == 1) {
    GestureArenaMember* only = arena.members.front();
    arenas_.erase(it);
    only->acceptGesture(pointer);
  } else if (arena.members.empty()) {
    arenas_.erase(it);
  } else if (arena.eagerWinner) {
    resolveInFavorOf(pointer, arena.eagerWinner);
  }
}

void GestureArenaManager::resolveInFavorOf(int pointer, GestureArenaMember* winner) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  std::vector<GestureArenaMember*> members = it->second.members;
  arenas_.erase(it);
  // Losers are told before the winner, so they have cleaned up when the winner's callbacks run.
  for (GestureArenaMember* m : members)
    if (m != winner) m->rejectGesture(pointer);
  winner->acceptGesture(pointer);
}

}  // namespace quillon
