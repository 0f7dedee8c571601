// Trigger and contact pairs found by a step, compared with the last step's,
// and delivered to the components once the step is over.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

void PhysicsWorld::CollectPairs() {
  GatherContacts();
  DiffPairs();
}

void PhysicsWorld::GatherContacts() {
  Impl& im = *impl_;
  im.raw.clear();
  const int manifolds = im.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // The colliders are found through the objects: only those in the world.
    if (!im.IsLive(o0) || !im.IsLive(o1)) continue;
    for (int p = 0; p < n; ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      Collider* c0 = Impl::ColliderOf(o0, pt.m_index0);
      Collider* c1 = Impl::ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const PairKind kind =
          (c0->appliedTrigger_ || c1->appliedTrigger_) ? PairKind::Trigger : PairKind::Contact;
      const float distance = pt.getDistance();
      if (distance > (kind == PairKind::Trigger ? 0.0f : kContactOffset)) continue;
      if (kind == PairKind::Contact) {
        if (c0->body_) c0->body_->touchedStep_ = stepCount_;
        if (c1->body_) c1->body_->touchedStep_ = stepCount_;
      }
      Vector3 normalOn0 = FromBt(pt.m_normalWorldOnB);
      const Vector3 point =
          (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      uint64_t k0 = KeyOf(c0), k1 = KeyOf(c1);
      if (k1 < k0) {
        std::swap(k0, k1);
        std::swap(c0, c1);
        normalOn0 = -normalOn0;
      }
      im.raw.push_back({k0, k1, kind, c0, c1, point, normalOn0, distance});
    }
  }
  // Not stable_sort: it takes a heap buffer on every call. The manifolds come
  // in the same order on every run, so the sorted order replays too.
  std::sort(im.raw.begin(), im.raw.end(), [](const Impl::RawContact& x, const Impl::RawContact& y) {
    return Impl::Before(x, y);
  });
}

void PhysicsWorld::DiffPairs() {
  Impl& im = *impl_;
  // This step's pairs and the last step's, both in key order, walked side by
  // side: a pair only in the last step exits, one in both stays, a new one enters.
  im.current.clear();
  im.events.clear();
  size_t r = 0;
  size_t prev = 0;
  while (r < im.raw.size() || prev < im.previous.size()) {
    if (r == im.raw.size() ||
        (prev < im.previous.size() && Impl::Before(im.previous[prev], im.raw[r]))) {
      Impl::PendingEvent e;
      e.pair = im.previous[prev++];
      e.phase = Phase::Exit;
      im.events.push_back(e);
      continue;
    }
    const bool matched = prev < im.previous.size() && !Impl::Before(im.raw[r], im.previous[prev]);
    r = im.AddTouchingPair(r, matched ? Phase::Stay : Phase::Enter);
    if (matched) ++prev;
  }
  std::swap(im.previous, im.current);
}

size_t PhysicsWorld::Impl::AddTouchingPair(size_t first, Phase phase) {
  const RawContact& head = raw[first];
  size_t end = first;
  while (end < raw.size() && raw[end].keyA == head.keyA && raw[end].keyB == head.keyB &&
         raw[end].kind == head.kind) {
    ++end;
  }
  PendingEvent e;
  e.pair.keyA = head.keyA;
  e.pair.keyB = head.keyB;
  e.pair.kind = head.kind;
  e.pair.a = head.a;
  e.pair.b = head.b;
  e.phase = phase;
  e.contactStart = static_cast<int>(first);
  e.contactCount = static_cast<int>(end - first);
  const Vector3 va = head.a->body_ ? head.a->body_->preStepVelocity_ : Vector3::zero();
  const Vector3 vb = head.b->body_ ? head.b->body_->preStepVelocity_ : Vector3::zero();
  e.relativeVelocityA = va - vb;
  current.push_back(e.pair);
  events.push_back(e);
  return end;
}

void PhysicsWorld::DeliverEvents() {
  Impl& im = *impl_;
  delivering_ = true;
  for (size_t i = 0; i < im.events.size(); ++i) {
    const Impl::PendingEvent& e = im.events[i];
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? e.pair.a : e.pair.b).Get();
      Collider* other = (side == 0 ? e.pair.b : e.pair.a).Get();
      if (!self || !other) break;
      if (e.pair.kind == PairKind::Contact) {
        Collision& col = im.scratchCollision;
        col.collider = other;
        col.rigidbody = other->body_;
        col.gameObject = other->gameObject();
        col.transform = other->body_ ? other->body_->transform() : other->transform();
        col.relativeVelocity = side == 0 ? e.relativeVelocityA : -e.relativeVelocityA;
        col.contacts.clear();
        for (int k = 0; k < e.contactCount; ++k) {
          const Impl::RawContact& rc = im.raw[static_cast<size_t>(e.contactStart + k)];
          col.contacts.push_back(
              {rc.point, side == 0 ? rc.normalOnA : -rc.normalOnA, rc.separation});
        }
      }
      // The collider's own object, then the body's object when that is another one.
      GameObject* receivers[2] = {self->gameObject(), nullptr};
      if (self->body_ && self->body_->gameObject() != self->gameObject())
        receivers[1] = self->body_->gameObject();
      const uint8_t answers =
          e.pair.kind == PairKind::Trigger ? kPassTriggerEvents : kPassCollisionEvents;
      for (GameObject* receiver : receivers) {
        if (!receiver) continue;
        // Indexed: a callback may add components to this object.
        for (size_t k = 0; k < receiver->components().size(); ++k) {
          // A limb's transform, body and collider answer nothing.
          if (!(receiver->components()[k]->passes() & answers)) continue;
          // Either collider may have been destroyed by an earlier callback.
          if (!e.pair.a.Get() || !e.pair.b.Get()) break;
          if (receiver->isDestroyed() || !receiver->activeInHierarchy()) break;
          Component* c = receiver->components()[k].get();
          if (c->isDestroyed()) continue;
          if (e.pair.kind == PairKind::Trigger) {
            switch (e.phase) {
              case Phase::Enter:
                c->OnTriggerEnter(other);
                break;
              case Phase::Stay:
                c->OnTriggerStay(other);
                break;
              case Phase::Exit:
                c->OnTriggerExit(other);
                break;
            }
          } else {
            // Exits carry no contact points; the collision struct still names the other side.
            if (e.phase == Phase::Exit) {
              Collision& col = im.scratchCollision;
              col.collider = other;
              col.rigidbody = other->body_;
              col.gameObject = other->gameObject();
              col.transform = other->body_ ? other->body_->transform() : other->transform();
              col.relativeVelocity = Vector3::zero();
              col.contacts.clear();
            }
            const Collision& collision = im.scratchCollision;
            switch (e.phase) {
              case Phase::Enter:
                c->OnCollisionEnter(collision);
                break;
              case Phase::Stay:
                c->OnCollisionStay(collision);
                break;
              case Phase::Exit:
                c->OnCollisionExit(collision);
                break;
            }
          }
        }
      }
    }
  }
  delivering_ = false;
}

void PhysicsWorld::OnSceneUnload() {
  // The scene's objects leave the world through their own OnDisable; pairs
  // between survivors carry on. Nothing buffered may point into the old scene.
  impl_->events.clear();
  impl_->raw.clear();
}

}  // namespace engine
