// What is in the Bullet world: objects enter and leave it here, together
// with every pair and contact manifold that names them, and a check (for
// tests and soak runs) that nothing left behind names an object outside it.

#include <atomic>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

std::atomic<bool> checksOn{false};
std::atomic<int64_t> faultsFound{0};

}  // namespace

void PhysicsWorld::SetMembershipChecks(bool on) { checksOn = on; }
bool PhysicsWorld::membershipChecks() { return checksOn; }
int64_t PhysicsWorld::membershipFaults() { return faultsFound; }

void PhysicsWorld::Impl::AddObject(btCollisionObject* object) {
  world.addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  live.insert(std::lower_bound(live.begin(), live.end(), object, std::less<>()), object);
}

void PhysicsWorld::Impl::AddBody(btRigidBody* body) {
  world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  live.insert(std::lower_bound(live.begin(), live.end(), body, std::less<>()), body);
}

void PhysicsWorld::Impl::ForgetPairs(btCollisionObject* object, const char* operation) {
  // The pair's algorithm owns the pair's manifolds (a compound's, those of its
  // children): ending the pair releases them all.
  if (btBroadphaseProxy* proxy = object->getBroadphaseHandle()) {
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
  }
  CheckMembership(operation);
}

void PhysicsWorld::Impl::RemoveObject(btCollisionObject* object, const char* operation) {
  ForgetPairs(object, operation);
  world.removeCollisionObject(object);
  auto at = std::lower_bound(live.begin(), live.end(), object, std::less<>());
  if (at != live.end() && *at == object) live.erase(at);
  ForgetHistoryIfEmpty();
  CheckMembership(operation);
}

void PhysicsWorld::Impl::ForgetHistoryIfEmpty() {
  if (!live.empty()) return;
  // The broadphase's trees keep their shape, their staged optimisation and
  // their proxy numbers after the last object leaves; the pairs the next
  // objects find, and so the order the solver meets them in, would follow
  // from every level played before. Emptied, it starts as a new world's.
  broadphase.resetPool(&dispatcher);
  PrepareBroadphase();
  solver.reset();
}

void PhysicsWorld::Impl::RemoveBody(btRigidBody* body, const char* operation) {
  ForgetPairs(body, operation);
  world.removeRigidBody(body);
  auto at = std::lower_bound(live.begin(), live.end(), static_cast<const btCollisionObject*>(body),
                             std::less<>());
  if (at != live.end() && *at == body) live.erase(at);
  ForgetHistoryIfEmpty();
  CheckMembership(operation);
}

void PhysicsWorld::Impl::CheckMembership(const char* operation) const {
  if (!checksOn) return;
  // Only addresses are compared: an object outside the world may be freed.
  int strays = 0;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // A retired predictive manifold names nothing until its slot is given back.
    if (!m->getBody0() && !m->getBody1()) continue;
    if (!IsLive(m->getBody0()) || !IsLive(m->getBody1())) ++strays;
  }
  // The broadphase's pairs too: their algorithms make the next manifolds.
  const btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
  const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
  for (int i = 0; i < cache->getNumOverlappingPairs(); ++i) {
    if (!IsLive(static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject)) ||
        !IsLive(static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject))) {
      ++strays;
    }
  }
  if (strays == 0) return;
  faultsFound += strays;
  Log::Error(std::string("PhysicsWorld : CheckMembership : after ") + operation + ", " +
             std::to_string(strays) + " pairs or manifolds name an object outside the world");
}

}  // namespace engine
