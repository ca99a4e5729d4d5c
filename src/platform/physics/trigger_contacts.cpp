// Trigger contacts at the fixed step: find the overlapping pairs, compare with the last step,
// then dispatch enter / stay / exit. Only pairs touching a moved, new or reshaped collider are
// tested again; the others keep last step's answer.
#include <algorithm>
#include <iterator>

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

// This step's overlapping pairs, sorted. Pairs carried over are moved out of `prev`, which
// keeps its keys for the merge.
std::vector<Contact> findContacts(Physics::Impl& m, std::vector<Contact>& prev) {
  std::vector<Contact> kept;
  for (Contact& c : prev) {
    const PhysicsBody* a = c.a->physicsBody();
    const PhysicsBody* b = c.b->physicsBody();
    if (a && b && !a->movedSinceStep && !b->movedSinceStep) kept.push_back(std::move(c));
  }
  std::vector<Contact> found;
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
      if (Physics::Impl::overlap(d, *c)) found.push_back(makeContact(d, *c));
    }
  }
  std::sort(found.begin(), found.end(), before);
  std::vector<Contact> now;
  now.reserve(kept.size() + found.size());
  std::merge(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
             std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()), std::back_inserter(now),
             before);
  return now;
}

}  // namespace

void Physics::stepTriggers() {
  Impl& m = *impl_;
  m.sync();
  bool anyMoved = m.removedSinceStep;
  for (auto& b : m.bodies) anyMoved = anyMoved || b->movedSinceStep;

  // Events point into `prev` (exits) and into m.contacts (enters, stays); neither changes
  // until the next step.
  std::vector<Contact> prev;
  std::vector<std::pair<const Contact*, ContactEvent>> events;
  if (!anyMoved) {
    for (const Contact& c : m.contacts) events.emplace_back(&c, ContactEvent::Stay);
  } else {
    prev = std::move(m.contacts);
    m.contacts = findContacts(m, prev);
    const auto& now = m.contacts;
    size_t i = 0, j = 0;
    while (i < prev.size() || j < now.size()) {
      if (j == now.size() || (i < prev.size() && before(prev[i], now[j]))) {
        events.emplace_back(&prev[i++], ContactEvent::Exit);
      } else if (i == prev.size() || before(now[j], prev[i])) {
        events.emplace_back(&now[j++], ContactEvent::Enter);
      } else {
        events.emplace_back(&now[j++], ContactEvent::Stay);
        ++i;
      }
    }
  }
  for (auto& b : m.bodies) b->movedSinceStep = false;
  m.removedSinceStep = false;

  auto tell = [&](SceneObject& object, Collider& other, ContactEvent kind) {
    // Components are only appended during a step (removal waits for the end of the frame),
    // so walking by index up to the count at the start is safe.
    const size_t count = object.components().size();
    for (size_t k = 0; k < count; ++k) {
      Component* c = object.components()[k].get();
      if (!c->isActiveAndEnabled()) continue;
      switch (kind) {
        case ContactEvent::Enter: world_.guarded(c, "onTriggerEnter", [&] { c->onTriggerEnter(other); }); break;
        case ContactEvent::Stay: world_.guarded(c, "onTriggerStay", [&] { c->onTriggerStay(other); }); break;
        case ContactEvent::Exit: world_.guarded(c, "onTriggerExit", [&] { c->onTriggerExit(other); }); break;
      }
    }
  };
  for (auto& [contact, kind] : events) {
    tell(*contact->objectA, *contact->b, kind);
    tell(*contact->objectB, *contact->a, kind);
  }
}

}  // namespace playrooms
