// Trigger contacts at the fixed step. Only shapes that moved, arrived or were reshaped since the
// last step are tested again; every other pair keeps its answer. Enter and exit events come from
// those tests, "stay" from the pairs someone may hear, and each step's events go out in pair order.
#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/physics_body.h"

namespace playrooms {

namespace {

enum class ContactEvent { Enter, Stay, Exit };

// The key is kept beside the pointer so that sorting reads no contact.
struct Pending {
  ContactKey key;
  Contact* contact;
  ContactEvent kind;
};

struct TreeCandidates {
  const b2DynamicTree* tree;
  std::vector<PhysicsBody*>* out;
  bool QueryCallback(int32 proxy) {
    out->push_back(static_cast<PhysicsBody*>(tree->GetUserData(proxy)));
    return true;
  }
};

PhysicsBody* partnerOf(const Contact& c, const PhysicsBody& body) { return c.bodyA == &body ? c.bodyB : c.bodyA; }

bool hasPartner(const PhysicsBody& body, const PhysicsBody* partner) {
  for (const Contact* c : body.contacts)
    if (partnerOf(*c, body) == partner) return true;
  return false;
}

}  // namespace

bool Physics::Impl::mayHearStay(const Contact& c) {
  return ((c.objectA->hearsTriggers() | c.objectB->hearsTriggers()) & Component::kHearsStay) != 0;
}

void Physics::Impl::watch(Contact& c) {
  if (c.watched) return;
  c.watched = true;
  watched.emplace(c.key, &c);
}

void Physics::Impl::unwatch(Contact& c) {
  if (!c.watched) return;
  c.watched = false;
  watched.erase(c.key);
}

void Physics::Impl::endContact(Contact& contact) {
  for (PhysicsBody* side : {contact.bodyA, contact.bodyB})
    if (side) std::erase(side->contacts, &contact);
  contact.bodyA = contact.bodyB = nullptr;
  unwatch(contact);
  // Its exit may be told after the frame that destroyed a side has ended.
  contact.keepA = contact.a->sharedFromBase();
  contact.keepB = contact.b->sharedFromBase();
  contact.keepObjectA = contact.objectA->sharedFromBase();
  contact.keepObjectB = contact.objectB->sharedFromBase();
  // Swap-remove from the live pairs: O(1) however many there are.
  const size_t slot = contact.slot;
  ended.push_back(std::move(live[slot]));
  if (slot + 1 != live.size()) {
    live[slot] = std::move(live.back());
    live[slot]->slot = slot;
  }
  live.pop_back();
}

void Physics::componentAdded(Component& component) {
  // A listener joining an object that is already in pairs hears their stay from the next step.
  Impl& m = *impl_;
  if (!(component.hearsTriggers() & Component::kHearsStay)) return;
  auto it = m.byObject.find(&component.object());
  if (it == m.byObject.end()) return;
  for (PhysicsBody* body : it->second)
    for (Contact* c : body->contacts) m.watch(*c);
}

void Physics::componentDestroyed(Component& component) {
  // The last listener of an object leaving: its pairs stop sending "stay" unless the other side
  // hears it.
  Impl& m = *impl_;
  if (!(component.hearsTriggers() & Component::kHearsStay)) return;
  auto it = m.byObject.find(&component.object());
  if (it == m.byObject.end()) return;
  for (PhysicsBody* body : it->second)
    for (Contact* c : body->contacts)
      if (c->watched && !Impl::mayHearStay(*c)) m.unwatch(*c);
}

void Physics::stepTriggers() {
  Impl& m = *impl_;
  m.sync();
  const uint64_t step = ++m.step;
  ++m.counts.steps;

  // 1. Re-test the pairs of every shape that moved. A pair of two moved shapes is decided by
  // whichever comes first; the other passes it by.
  std::vector<Contact*> begun;
  std::vector<PhysicsBody*> partners;
  for (PhysicsBody* d : m.moved) {
    if (d->removed) continue;
    // A shape nudged within its tree margin while nothing else changed the tree keeps the
    // same neighbourhood: reuse it instead of walking the tree again.
    if (d->nearVersion != m.treeVersion) {
      d->near.clear();
      TreeCandidates q{m.tree.get(), &d->near};
      m.tree->Query(&q, m.tree->GetFatAABB(d->proxy));
      d->nearVersion = m.treeVersion;
    }
    partners.clear();
    for (PhysicsBody* c : d->near) {
      if (c == d || c->settledStep == step || (!d->trigger && !c->trigger)) continue;
      if (Impl::overlap(*d, *c)) partners.push_back(c);
    }
    // Pairs it had and no longer overlaps end.
    for (size_t i = d->contacts.size(); i-- > 0;) {
      Contact* c = d->contacts[i];
      PhysicsBody* p = partnerOf(*c, *d);
      if (p->settledStep != step && std::find(partners.begin(), partners.end(), p) == partners.end())
        m.endContact(*c);
    }
    // New ones begin.
    for (PhysicsBody* p : partners) {
      if (hasPartner(*d, p)) continue;
      PhysicsBody& a = d->index < p->index ? *d : *p;
      PhysicsBody& b = d->index < p->index ? *p : *d;
      auto contact = std::make_unique<Contact>();
      contact->key = {a.index, b.index};
      contact->a = a.collider;
      contact->b = b.collider;
      contact->objectA = &a.collider->object();
      contact->objectB = &b.collider->object();
      contact->bodyA = &a;
      contact->bodyB = &b;
      contact->enteredStep = step;
      contact->slot = m.live.size();
      if (Impl::mayHearStay(*contact)) m.watch(*contact);
      a.contacts.push_back(contact.get());
      b.contacts.push_back(contact.get());
      begun.push_back(contact.get());
      m.live.push_back(std::move(contact));
    }
    d->settledStep = step;
  }
  for (PhysicsBody* d : m.moved) d->moved = false;
  m.moved.clear();
  m.graveyard.clear();

  // 2. A pair that ended and began again within one step (a collider switched off and on
  // between steps) simply carries on.
  std::vector<std::unique_ptr<Contact>> ended = std::move(m.ended);
  m.ended.clear();
  if (!ended.empty() && !begun.empty()) {
    auto byKey = [](const Contact* x, const Contact* y) { return x->key < y->key; };
    std::sort(begun.begin(), begun.end(), byKey);
    for (auto& e : ended) {
      auto it = std::lower_bound(begun.begin(), begun.end(), e.get(), byKey);
      if (it != begun.end() && (*it)->key == e->key && (*it)->enteredStep == step) {
        (*it)->enteredStep = e->enteredStep;
        e.reset();
      }
    }
  }

  // 3. This step's events in pair order: exits from the ended pairs, enters from the ones
  // that began, stays from the older live pairs that someone may hear.
  std::vector<Pending> events;
  events.reserve(ended.size() + begun.size() + m.watched.size());
  for (auto& e : ended)
    if (e) events.push_back({e->key, e.get(), ContactEvent::Exit});
  for (Contact* c : begun)
    if (c->enteredStep == step) events.push_back({c->key, c, ContactEvent::Enter});
  for (const auto& [key, c] : m.watched)
    if (c->enteredStep != step) events.push_back({key, c, ContactEvent::Stay});
  std::sort(events.begin(), events.end(), [](const Pending& x, const Pending& y) { return x.key < y.key; });
  for (const Pending& e : events) {
    if (e.kind == ContactEvent::Enter) ++m.counts.enters;
    else if (e.kind == ContactEvent::Stay) ++m.counts.stays;
    else ++m.counts.exits;
  }

  // 4. Dispatch. Handlers may change physics, but no contact listed here is freed before the
  // end of the step: one a handler ends moves to m.ended (its exit goes out next step), and
  // this step's ended ones stay in `ended`. Objects and colliders destroyed meanwhile are only
  // freed at the end of the frame; ended pairs hold theirs.
  auto tell = [&](SceneObject& object, Collider& other, ContactEvent kind) {
    const uint8_t bit = kind == ContactEvent::Enter  ? Component::kHearsEnter
                        : kind == ContactEvent::Stay ? Component::kHearsStay
                                                     : Component::kHearsExit;
    if (!(object.hearsTriggers() & bit)) return;
    // Components are only appended during a step (removal waits for the end of the frame),
    // so walking by index up to the count at the start is safe.
    const size_t count = object.components().size();
    for (size_t k = 0; k < count; ++k) {
      Component* c = object.components()[k].get();
      if (!(c->hearsTriggers() & bit) || !c->isActiveAndEnabled()) continue;
      ++m.counts.calls;
      switch (kind) {
        case ContactEvent::Enter: world_.guarded(c, "onTriggerEnter", [&] { c->onTriggerEnter(other); }); break;
        case ContactEvent::Stay: world_.guarded(c, "onTriggerStay", [&] { c->onTriggerStay(other); }); break;
        case ContactEvent::Exit: world_.guarded(c, "onTriggerExit", [&] { c->onTriggerExit(other); }); break;
      }
    }
  };
  for (const Pending& e : events) {
    tell(*e.contact->objectA, *e.contact->b, e.kind);
    tell(*e.contact->objectB, *e.contact->a, e.kind);
  }
}

}  // namespace playrooms
