#pragma once

#include <map>
#include <vector>

namespace quillon {

enum class GestureDisposition { accepted, rejected };

// Something that competes for a pointer: exactly one member of an arena is accepted.
class GestureArenaMember {
 public:
  virtual ~GestureArenaMember() = default;
  virtual void acceptGesture(int pointer) = 0;
  virtual void rejectGesture(int pointer) = 0;
};

// The arenas of the pointers that are down. An arena opens on pointer down, closes when the
// down has been dispatched to every target, and is swept on pointer up: if nobody claimed it
// by then, the first member wins (unless an arena is held, as a double tap does between taps).
class GestureArenaManager {
 public:
  void add(int pointer, GestureArenaMember* member);
  void close(int pointer);
  void sweep(int pointer);
  void hold(int pointer);
  void release(int pointer);
  void resolve(int pointer, GestureArenaMember* member, GestureDisposition disposition);
  // A member going away leaves every arena it is in, as if it gave up.
  void removeMember(GestureArenaMember* member);
  bool hasArena(int pointer) const { return arenas_.count(pointer) != 0; }

 private:
  struct Arena {
    std::vector<GestureArenaMember*> members;
    bool open = true;
    bool held = false;
    bool sweepPending = false;
    GestureArenaMember* eagerWinner = nullptr;
  };
  void tryToResolve(int pointer);
  void resolveInFavorOf(int pointer, GestureArenaMember* winner);
  std::map<int, Arena> arenas_;
};

}  // namespace quillon
