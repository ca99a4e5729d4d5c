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

bool objectMayHearStay(const SceneObject& o) {
  for (const auto& c : o.components())
    if (!c->isDestroyed() && (c->hearsTriggers() & Component::kHearsStay)) return true;
  return false;
}

PhysicsBody* partnerOf(const Contact& c, const PhysicsBody& body) { return c.bodyA == &body ? c.bodyB : c.bodyA; }

}  // namespace

bool Physics::Impl::mayHearStay(const Contact& c) {
  return objectMayHearStay(*c.objectA) || objectMayHearStay(*c.objectB);
}

void Physics::Impl::endContact(Contact& contact) {
  for (PhysicsBody* side : {contact.bodyA, contact.bodyB})
    if (side) std::erase(side->contacts, &contact);
  contact.bodyA = contact.bodyB = nullptr;
  if (contact.watched) watched.erase(contact.key);
  auto it = contacts.find(contact.key);
  ended.push_back(std::move(it->second));
  contacts.erase(it);
}

void Physics::componentAdded(Component& component) {
  // A listener joining an object that is already in pairs hears their stay from the next step.
  Impl& m = *impl_;
  auto it = m.byObject.find(&component.object());
  if (it == m.byObject.end() || !(component.hearsTriggers() & Component::kHearsStay)) return;
  for (PhysicsBody* body : it->second)
    for (Contact* c : body->contacts)
      if (!c->watched) {
        c->watched = true;
        m.watched.insert(c->key);
      }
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
      if (c->watched && !Impl::mayHearStay(*c)) {
        c->watched = false;
        m.watched.erase(c->key);
      }
}

void Physics::stepTriggers() {
  Impl& m = *impl_;
  m.sync();
  const uint64_t step = ++m.step;
  ++m.counts.steps;

  // 1. Re-test the pairs of every shape that moved. A pair of two moved shapes is settled by
  // whichever comes first; the other then finds it already current.
  std::vector<Pending> events;
  std::vector<ContactKey> begun;
  std::vector<PhysicsBody*> partners;
  for (PhysicsBody* d : m.moved) {
    if (d->removed) continue;
    // A shape nudged within its tree margin while nothing else changed the tree keeps the
    // same neighbourhood: reuse it instead of walking the tree again.
    if (d->nearVersion != m.treeVersion) {
      d->near.clear();
      TreeCandidates q{&m.tree, &d->near};
      m.tree.Query(&q, m.tree.GetFatAABB(d->proxy));
      d->nearVersion = m.treeVersion;
    }
    partners.clear();
    for (PhysicsBody* c : d->near) {
      if (c == d || (!d->collider->isTrigger() && !c->collider->isTrigger())) continue;
      if (Impl::overlap(*d, *c)) partners.push_back(c);
    }
    // Pairs it had and no longer overlaps end.
    for (size_t i = d->contacts.size(); i-- > 0;) {
      Contact* c = d->contacts[i];
      if (std::find(partners.begin(), partners.end(), partnerOf(*c, *d)) == partners.end()) m.endContact(*c);
    }
    // New ones begin.
    for (PhysicsBody* p : partners) {
      PhysicsBody& a = d->index < p->index ? *d : *p;
      PhysicsBody& b = d->index < p->index ? *p : *d;
      ContactKey key{a.index, b.index};
      auto [it, inserted] = m.contacts.try_emplace(key);
      if (!inserted) continue;
      auto contact = std::make_unique<Contact>();
      contact->key = key;
      contact->a = std::static_pointer_cast<Collider>(a.collider->sharedFromBase());
      contact->b = std::static_pointer_cast<Collider>(b.collider->sharedFromBase());
      contact->objectA = a.collider->object().sharedFromBase();
      contact->objectB = b.collider->object().sharedFromBase();
      contact->bodyA = &a;
      contact->bodyB = &b;
      contact->enteredStep = step;
      contact->watched = Impl::mayHearStay(*contact);
      if (contact->watched) m.watched.insert(key);
      a.contacts.push_back(contact.get());
      b.contacts.push_back(contact.get());
      it->second = std::move(contact);
      begun.push_back(key);
    }
  }
  for (PhysicsBody* d : m.moved) d->moved = false;
  m.moved.clear();
  m.graveyard.clear();

  // 2. A pair that ended and began again within one step (a collider switched off and on
  // between steps) simply carries on.
  std::vector<std::unique_ptr<Contact>> ended = std::move(m.ended);
  m.ended.clear();
  for (auto& e : ended) {
    if (m.contacts.empty()) break;
    auto it = m.contacts.find(e->key);
    if (it != m.contacts.end() && it->second->enteredStep == step) {
      it->second->enteredStep = e->enteredStep;
      e.reset();
    }
  }

  // 3. This step's events in pair order: exits from the ended pairs, enters from the ones
  // that began, stays from the older live pairs that someone may hear.
  for (auto& e : ended)
    if (e) events.push_back({e->key, e.get(), ContactEvent::Exit});
  for (const ContactKey& key : begun) {
    auto it = m.contacts.find(key);
    if (it != m.contacts.end() && it->second->enteredStep == step)
      events.push_back({key, it->second.get(), ContactEvent::Enter});
  }
  for (const ContactKey& key : m.watched) {
    Contact* c = m.contacts.find(key)->second.get();
    if (c->enteredStep != step) events.push_back({key, c, ContactEvent::Stay});
  }
  std::sort(events.begin(), events.end(), [](const Pending& x, const Pending& y) { return x.key < y.key; });
  for (const Pending& e : events) {
    if (e.kind == ContactEvent::Enter) ++m.counts.enters;
    else if (e.kind == ContactEvent::Stay) ++m.counts.stays;
    else ++m.counts.exits;
  }

  // 4. Dispatch. Handlers may change physics, but no contact listed here is freed before the
  // end of the step: one a handler ends moves to m.ended (its exit goes out next step), and
  // this step's ended ones stay in `ended`; each holds its colliders and objects.
  auto tell = [&](SceneObject& object, Collider& other, ContactEvent kind) {
    const uint8_t bit = kind == ContactEvent::Enter  ? Component::kHearsEnter
                        : kind == ContactEvent::Stay ? Component::kHearsStay
                                                     : Component::kHearsExit;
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
