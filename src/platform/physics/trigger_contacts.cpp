// Trigger contacts at the fixed step: find the overlapping pairs, compare with the last step,
// then dispatch enter / stay / exit. Only pairs touching a moved, new or reshaped collider are
// tested again; the others keep last step's answer.
#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/physics_body.h"

namespace playrooms {

namespace {

enum class ContactEvent { Enter, Stay, Exit };

bool before(const Contact& x, const Contact& y) {
  return x.first != y.first ? x.first < y.first : x.second < y.second;
}

Contact makeContact(PhysicsBody& p, PhysicsBody& q) {
  PhysicsBody& a = p.index < q.index ? p : q;
  PhysicsBody& b = p.index < q.index ? q : p;
  Contact c;
  c.first = a.index;
  c.second = b.index;
  c.a = std::static_pointer_cast<Collider>(a.collider->sharedFromBase());
  c.b = std::static_pointer_cast<Collider>(b.collider->sharedFromBase());
  c.objectA = a.collider->object().sharedFromBase();
  c.objectB = b.collider->object().sharedFromBase();
  return c;
}

struct TreeCandidates {
  const b2DynamicTree* tree;
  std::vector<PhysicsBody*>* out;
  bool QueryCallback(int32 proxy) {
    out->push_back(static_cast<PhysicsBody*>(tree->GetUserData(proxy)));
    return true;
  }
};

// This step's overlapping pairs, sorted.
std::vector<Contact> findContacts(Physics::Impl& m) {
  bool anyMoved = m.removedSinceStep;
  for (auto& b : m.bodies) anyMoved = anyMoved || b->movedSinceStep;
  if (!anyMoved) return m.contacts;

  std::vector<Contact> now;
  for (const Contact& c : m.contacts) {
    const PhysicsBody* a = c.a->physicsBody();
    const PhysicsBody* b = c.b->physicsBody();
    if (a && b && !a->movedSinceStep && !b->movedSinceStep) now.push_back(c);
  }
  std::vector<PhysicsBody*> candidates;
  for (auto& body : m.bodies) {
    PhysicsBody& d = *body;
    if (!d.movedSinceStep || !d.collider->isActiveAndEnabled()) continue;
    candidates.clear();
    TreeCandidates q{&m.tree, &candidates};
    m.tree.Query(&q, d.aabb);
    for (PhysicsBody* c : candidates) {
      if (c == &d || !c->collider->isActiveAndEnabled()) continue;
      if (c->movedSinceStep && c->index < d.index) continue;  // found from c's side
      if (!d.collider->isTrigger() && !c->collider->isTrigger()) continue;
      if (Physics::Impl::overlap(d, *c)) now.push_back(makeContact(d, *c));
    }
  }
  std::sort(now.begin(), now.end(), before);
  return now;
}

}  // namespace

void Physics::stepTriggers() {
  Impl& m = *impl_;
  m.sync();
  std::vector<Contact> now = findContacts(m);
  for (auto& b : m.bodies) b->movedSinceStep = false;
  m.removedSinceStep = false;

  // Merge last step's pairs with this step's, both sorted.
  std::vector<std::pair<Contact, ContactEvent>> events;
  size_t i = 0, j = 0;
  const auto& prev = m.contacts;
  while (i < prev.size() || j < now.size()) {
    if (j == now.size() || (i < prev.size() && before(prev[i], now[j]))) {
      events.emplace_back(prev[i++], ContactEvent::Exit);
    } else if (i == prev.size() || before(now[j], prev[i])) {
      events.emplace_back(now[j++], ContactEvent::Enter);
    } else {
      events.emplace_back(now[j++], ContactEvent::Stay);
      ++i;
    }
  }
  m.contacts = std::move(now);

  auto tell = [&](SceneObject& object, Collider& other, ContactEvent kind) {
    // A handler may add or remove components: walk a copy.
    auto components = object.components();
    for (auto& c : components) {
      if (!c->isActiveAndEnabled()) continue;
      switch (kind) {
        case ContactEvent::Enter: world_.guarded(c.get(), "onTriggerEnter", [&] { c->onTriggerEnter(other); }); break;
        case ContactEvent::Stay: world_.guarded(c.get(), "onTriggerStay", [&] { c->onTriggerStay(other); }); break;
        case ContactEvent::Exit: world_.guarded(c.get(), "onTriggerExit", [&] { c->onTriggerExit(other); }); break;
      }
    }
  };
  for (auto& [contact, kind] : events) {
    tell(*contact.objectA, *contact.b, kind);
    tell(*contact.objectB, *contact.a, kind);
  }
}

}  // namespace playrooms
