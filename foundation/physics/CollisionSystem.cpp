/*
 * Tells bodies when contacts begin, go on or end by comparing the pair keys gathered in this step
 * with the sorted keys of the last one. Step runs the derived class's detection, which calls Test,
 * then retests the old pairs it did not reach, and finally makes the gathered keys the next step's
 * reference. Handlers run in the middle of this and may remove bodies, so list slots are emptied
 * during a step and erased after it.
 */
#include "foundation/physics/CollisionSystem.h"

#include <algorithm>

#include "foundation/physics/CollisionTest.h"

namespace Bulwark::Physics {

CollisionSystem::CollisionSystem() {
  bodyList.reserve(MaxCollisionBodies);
  _byId.reserve(MaxCollisionBodies);
}

// Orders the ids first, so 7 and 3 in either order give 3 in the high half and 7 in the low half.
uint64_t CollisionSystem::PairKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return ((uint64_t)(uint32_t)a << 32) | (uint32_t)b;
}

bool CollisionSystem::AddBody(ICollisionBody* body) {
  if (!body || Registered(body) || _count >= MaxCollisionBodies) return false;
  // The id must equal the index of the slot pushed next, since BodyById indexes _byId with it. Ids
  // are not reused: a body added again gets a new one.
  body->SetRefId(_uniqueIndex++);
  _byId.push_back(body);
  bodyList.push_back(body);
  ++_count;
  return true;
}

bool CollisionSystem::RemoveBody(ICollisionBody* body) {
  if (!Registered(body)) return false;
  int id = body->RefId();
  _byId[(size_t)id] = nullptr;
  --_count;
  auto it = std::find(bodyList.begin(), bodyList.end(), body);
  if (_stepping) {
    *it = nullptr;  // the detection loops skip empty slots; compacted at the end of the step
    _needsCompact = true;
  } else {
    bodyList.erase(it);
  }
  // The removed body's live contacts: last step's pairs not yet tested now, and this step's pairs.
  auto involves = [id](uint64_t k) { return (int)(k >> 32) == id || (int)(uint32_t)k == id; };
  for (size_t i = 0; i < _pairs.size(); ++i) {
    if (_pairTested[i] || !involves(_pairs[i])) continue;
    // Flagged before the handlers run, so neither a nested removal nor the next Step reports this
    // ended contact again.
    _pairTested[i] = 1;
    int a = (int)(_pairs[i] >> 32), b = (int)(uint32_t)_pairs[i];
    ReportExit(a == id ? body : BodyById(a), b == id ? body : BodyById(b));
  }
  for (size_t i = 0; i < _pairCache.size();) {
    if (!involves(_pairCache[i])) {
      ++i;
      continue;
    }
    uint64_t k = _pairCache[i];
    _pairCache.erase(_pairCache.begin() + (long)i);
    int a = (int)(k >> 32), b = (int)(uint32_t)k;
    ReportExit(a == id ? body : BodyById(a), b == id ? body : BodyById(b));
  }
  return true;
}

void CollisionSystem::ReportExit(ICollisionBody* body1, ICollisionBody* body2) {
  CollisionResult r;
  r.Collides = false;
  r.Type = CollisionType::Exit;
  if (body2) body2->OnCollision(r, body1);
  r.First = true;
  if (body1) body1->OnCollision(r, body2);
}

bool CollisionSystem::Test(ICollisionBody* body1, ICollisionBody* body2, bool removePair) {
  if (body1->RefId() > body2->RefId()) std::swap(body1, body2);
  uint64_t key = PairKey(body1->RefId(), body2->RefId());
  bool was = false;
  auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key);
  if (it != _pairs.end() && *it == key) {
    size_t i = (size_t)(it - _pairs.begin());
    if (removePair) {
      if (_pairTested[i]) return false;  // already reported in this step
      _pairTested[i] = 1;
    }
    was = true;
  }
  CollisionResult result = body1->CollisionShape().TestCollision(body2->CollisionShape());
  if (result.Collides) {
    result.Type = was ? CollisionType::Stay : CollisionType::Enter;
    // Stored before the handlers run, so a RemoveBody from one of them finds this contact and
    // reports its Exit.
    _pairCache.push_back(key);
  } else {
    if (!was) return false;
    result.Type = CollisionType::Exit;
  }
  body2->OnCollision(result, body1);
  // For boxes the tested normal points from body1 towards body2, so body1 gets the opposite one.
  result.Normal = eng::Vec3{-result.Normal.x, -result.Normal.y, -result.Normal.z};
  result.First = true;
  body1->OnCollision(result, body2);
  return true;
}

void CollisionSystem::Step() {
  _stepping = true;
  struct Reset {
    CollisionSystem* s;
    ~Reset() { s->_stepping = false; }
  } reset{this};
  DetectBodyVsBody();
  // Last step's pairs not met by the detection (a sleeping body, or apart now): Stay or Exit.
  for (size_t i = 0; i < _pairs.size(); ++i) {
    if (_pairTested[i]) continue;
    _pairTested[i] = 1;
    ICollisionBody* a = BodyById((int)(_pairs[i] >> 32));
    ICollisionBody* b = BodyById((int)(uint32_t)_pairs[i]);
    // Passes false because the flag is already set; with true, Test would return without
    // reporting.
    if (a && b) Test(a, b, false);
  }
  // Test looks old keys up by binary search, so they must be sorted before they become _pairs.
  std::sort(_pairCache.begin(), _pairCache.end());
  _pairCache.erase(std::unique(_pairCache.begin(), _pairCache.end()), _pairCache.end());
  _pairs.swap(_pairCache);
  _pairCache.clear();
  _pairTested.assign(_pairs.size(), 0);
  if (_needsCompact) CompactBodies();
}

void CollisionSystem::CompactBodies() {
  bodyList.erase(std::remove(bodyList.begin(), bodyList.end(), nullptr), bodyList.end());
  _needsCompact = false;
}

bool CollisionSystem::LineOfSightAll(eng::Vec3 start, eng::Vec3 end) const {
  // Sleeping bodies block the line too.
  for (ICollisionBody* b : bodyList)
    if (b && CollisionTest::SegmentIntersects(b->CollisionShape(), start, end)) return false;
  return true;
}

}  // namespace Bulwark::Physics
