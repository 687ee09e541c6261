// CollisionSystem: the registered bodies and the contact bookkeeping shared by both systems.
//
// Each Step reports every touching pair once: Enter when it starts, Stay while it goes on, Exit once
// when it ends, to both bodies (the second body first, then the first with the normal negated and
// First set). The first body of a pair is the one with the lower reference id. A pair key holds both
// ids in 64 bits, so ids never run out of room however often bodies come and go.
// RemoveBody reports Exit at once for every contact the removed body still has, to both bodies.
// Removing a body during a step (from a handler) is allowed; it leaves the detection at once.
#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "foundation/physics/CollisionTypes.h"

namespace Bulwark::Physics {

class CollisionSystem {
 public:
  static constexpr int MaxCollisionBodies = 10000;

  CollisionSystem();
  virtual ~CollisionSystem() = default;

  virtual void DetectBodyVsBody() = 0;
  // True when no registered body's shape touches the segment.
  virtual bool LineOfSight(eng::Vec3 start, eng::Vec3 end) = 0;
  // False when the body is already registered or MaxCollisionBodies are; else gives it the next id.
  virtual bool AddBody(ICollisionBody* body);
  virtual bool RemoveBody(ICollisionBody* body);
  virtual void Step();

  int BodyCount() const { return _count; }
  const std::vector<ICollisionBody*>& Bodies() const { return bodyList; }  // may hold nullptr slots mid-step
  // Pairs touching at the end of the last step (tests, debugging).
  size_t ContactCount() const { return _pairs.size(); }
  static uint64_t PairKey(int idA, int idB);

 protected:
  // Tests one pair and reports it; removePair consumes the pair's entry of the last step.
  bool Test(ICollisionBody* body1, ICollisionBody* body2, bool removePair);
  bool LineOfSightAll(eng::Vec3 start, eng::Vec3 end) const;
  // The registered body with this id, or nullptr.
  ICollisionBody* BodyById(int id) const {
    return id >= 0 && (size_t)id < _byId.size() ? _byId[(size_t)id] : nullptr;
  }
  bool Registered(ICollisionBody* b) const { return b && BodyById(b->RefId()) == b; }

  std::vector<ICollisionBody*> bodyList;
  // Keys touching at the end of the last step, sorted, with a flag per key once tested this step.
  std::vector<uint64_t> _pairs;
  std::vector<uint8_t> _pairTested;
  std::vector<uint64_t> _pairCache;  // keys touching during this step
  int _uniqueIndex = 0;

 private:
  void ReportExit(ICollisionBody* body1, ICollisionBody* body2);
  void CompactBodies();
  std::vector<ICollisionBody*> _byId;  // slot per id ever handed out; nullptr once removed
  int _count = 0;
  bool _stepping = false;
  bool _needsCompact = false;
};

}  // namespace Bulwark::Physics
