/*
 * Plays keyframe clips on a node tree: each frame a step moves the clip time forward, writes the
 * sampled pose to the bound nodes, then calls the operations of the events that the step crossed.
 * Starting a state replaces the whole playback record and bumps a generation counter, which the
 * event loop compares to notice that a handler has switched the state. Track paths are resolved on
 * a clip's first use and cached by clip until a rebind, so a later change of the hierarchy is not
 * picked up before that. The file also holds the JSON codecs for named states and for a saved
 * playback.
 */
#include "platform/anim/anim_player.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_system.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {

// A step that spans more loops than this fires the events of these many wraps only; the whole
// cycles beyond are skipped, keeping the phase, so a long stall cannot flood the handlers.
constexpr int kMaxWrapsPerStep = 8;

// "Name" or "Name[n]": the n-th child of that name (0-based).
Node* findChild(Node& parent, std::string_view part) {
  // The shortest indexed form has four characters, such as "A[0]". "Arm[1]" becomes the name "Arm"
  // with index 1, while "Arm[]" or "Arm[x]" stays whole and is matched literally.
  int index = 0;
  if (part.size() > 3 && part.back() == ']') {
    auto open = part.rfind('[');
    if (open != std::string_view::npos && open + 1 < part.size() - 1) {
      int n = 0;
      bool digits = true;
      for (size_t i = open + 1; i + 1 < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9') digits = false;
        else n = n * 10 + (part[i] - '0');
      }
      if (digits) {
        index = n;
        part = part.substr(0, open);
      }
    }
  }
  // The countdown comes last in the condition, so it moves only on a live child whose name
  // matches: for "Arm[1]" the first "Arm" takes the index from 1 to 0 and the second is returned.
  for (Node* child : parent.children())
    if (!child->isDestroyed() && child->object().name == part && index-- == 0) return child;
  return nullptr;
}

// An empty path gives the root itself. Empty segments are skipped, so "Arm//Hand" and "/Arm/Hand"
// both reach what "Arm/Hand" does, and the first segment without a match ends the walk with null.
Node* findPath(Node& root, std::string_view path) {
  Node* n = &root;
  size_t pos = 0;
  while (n && pos < path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string_view::npos) next = path.size();
    if (next > pos) n = findChild(*n, path.substr(pos, next - pos));
    pos = next + 1;
  }
  return n;
}

// Components whose bit is clear keep their current value: mask 2 replaces y alone.
Vec3 masked(Vec3 current, const TrackValue& v, unsigned mask) {
  return {mask & 1 ? v.v[0] : current.x, mask & 2 ? v.v[1] : current.y, mask & 4 ? v.v[2] : current.z};
}

// A quaternion and its negation are the same rotation, so the sign of the dot product is dropped.
// The test relies on both having unit length.
bool sameRotation(Quat a, Quat b) { return std::fabs(Quat::dot(a, b)) > 1.0f - 1e-7f; }

}  // namespace

// ---- stepping ---------------------------------------------------------------------------------

ClipStep stepClip(const AnimClip& clip, double from, double delta) {
  // Intervals include their start and leave out their end, so an event exactly where a step stops
  // is left to the next step and fires once. The end of the clip is the exception, since no later
  // step begins there.
  ClipStep out;
  const double length = clip.length;
  auto collect = [&](double lo, double hi, bool includeHi) {
    for (const AnimEvent& e : clip.events)
      if (e.time >= lo && (e.time < hi || (includeHi && e.time <= hi))) out.events.push_back(&e);
  };
  // A looping clip of zero length must take this branch as well: in the loop below each wrap would
  // subtract nothing and it would never end.
  if (!clip.loop || length <= 0) {
    double end = from + delta;
    if (end >= length) {
      collect(from, length, true);
      out.time = length;
      out.finished = true;
    } else {
      collect(from, end, false);
      out.time = end;
    }
    return out;
  }
  double t = from, remaining = delta;
  int wraps = 0;
  // With length 1, from 0.75 and delta 0.5, this collects 0.75 to 1 inclusive, leaves 0.25 to go
  // and restarts at 0, landing on 0.25. A step that lands exactly on the length wraps to 0, and
  // events at 0 then wait for the next step.
  while (t + remaining >= length) {
    collect(t, length, true);
    remaining -= length - t;
    t = 0;
    // Here t is 0, so the remainder is a plain count of cycles plus the phase. From 0 with length
    // 1 and delta 10.25, eight wraps leave 2.25, which is cut to 0.25 and ends the loop.
    if (++wraps == kMaxWrapsPerStep) remaining = std::fmod(remaining, length);
  }
  collect(t, t + remaining, false);
  out.time = t + remaining;
  return out;
}

// ---- states -----------------------------------------------------------------------------------

void FieldCodec<std::vector<AnimState>>::read(std::vector<AnimState>& v, const json& j, FieldReadContext& ctx) {
  // The caller sets the name first, because the error messages start with it. The value is either
  // the clip text itself or an object holding "clip" and perhaps "speed"; without a speed the
  // default of 1 stays, and 0 is accepted as a state that holds its first pose.
  auto readOne = [&](AnimState& s, const json& value) {
    const json* clip = &value;
    if (value.is_object()) {
      if (!value.contains("clip")) throw FieldError(s.name + ": a state needs a \"clip\"");
      clip = &value["clip"];
      if (value.contains("speed")) {
        if (!value["speed"].is_number() || value["speed"].get<double>() < 0)
          throw FieldError(s.name + ": speed must be a number of at least 0");
        s.speed = finiteFloat(value["speed"], "a speed");
      }
    }
    if (!clip->is_string()) throw FieldError(s.name + ": expected a clip path or a clip name");
    std::string text = clip->get<std::string>();
    // A file path is loaded now so a missing file is reported with the scene; a bare name is
    // looked up among the player's clips when played.
    if (text.size() > 5 && text.compare(text.size() - 5, 5, ".json") == 0) {
      FieldCodec<Clip>::read(s.clip, *clip, ctx);
      // Keeping the loaded clip's own name gives write() something to fall back on when the clip
      // has no path.
      s.clipName = s.clip->name;
    } else {
      s.clipName = text;
    }
  };
  v.clear();
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      AnimState s;
      s.name = it.key();
      readOne(s, it.value());
      v.push_back(std::move(s));
    }
    return;
  }
  // In the array form each element carries its own "name" next to "clip" and "speed", so the same
  // element is passed on as the value.
  if (!j.is_array()) throwFieldType("an object of states or an array", j);
  for (const json& e : j) {
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
      throw FieldError("each state of the array needs a \"name\"");
    AnimState s;
    s.name = e["name"].get<std::string>();
    readOne(s, e);
    v.push_back(std::move(s));
  }
}

// The result is an object even when the states were read from an array. A speed of 1 shortens the
// entry to the bare clip text, which read() turns back into the same speed.
json FieldCodec<std::vector<AnimState>>::write(const std::vector<AnimState>& v) {
  json out = json::object();
  for (const auto& s : v) {
    json clip = s.clip && !s.clip->path.empty() ? json(s.clip->path) : json(s.clipName);
    out[s.name] = s.speed == 1 ? clip : json{{"clip", clip}, {"speed", s.speed}};
  }
  return out;
}

// The first state of that name wins. The pointer goes into `states`, so it must not be kept across
// a change of that vector.
const AnimState* AnimPlayer::findState(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

Clip AnimPlayer::findClip(const std::string& name) const {
  for (const auto& c : clipList)
    if (c && c->name == name) return c;
  return nullptr;
}

// The new record starts at time 0, unfinished and not yet posed, so the next advance() applies the
// first pose even when the delta is zero.
bool AnimPlayer::startState(const std::string& name, Clip clip, float speed) {
  everPlayed_ = true;
  current_ = Playback{name, std::move(clip), std::max(speed, 0.0f)};
  ++generation_;
  return true;
}

// A state hides a clip of the same name: if the state's clip cannot be found the result is false,
// without trying the name as a clip.
bool AnimPlayer::resolve(const std::string& name, Clip& clip, float& speed) const {
  if (const AnimState* s = findState(name)) {
    clip = s->clip ? s->clip : findClip(s->clipName);
    speed = s->speed;
    return clip != nullptr;
  }
  clip = findClip(name);
  speed = 1;
  return clip != nullptr;
}

AnimPlayback AnimPlayer::playback() const {
  if (!current_.clip) return {};
  if (current_.clip->loop) return {current_.name, 0, false};
  return {current_.name, current_.time, current_.finished};
}

void AnimPlayer::setPlayback(AnimPlayback p) {
  if (p.name.empty()) return;
  Clip clip;
  float speed = 1;
  if (!resolve(p.name, clip, speed)) {
    Log::warning("AnimPlayer at " + object().path() + " has no state or clip \"" + p.name + "\" to go back to");
    return;
  }
  startState(p.name, clip, speed);
  if (!clip->loop) {
    // A saved time may exceed the clip's present length: 5 in a clip of 2 seconds becomes 2 and
    // counts as finished. No step is taken here, so no events are collected.
    current_.time = std::clamp(p.time, 0.0, static_cast<double>(clip->length));
    current_.finished = p.finished || current_.time >= clip->length;
  }
  applyPose();
  // startState() cleared this flag. With it set, a restored finished clip is left alone by
  // advance().
  current_.posed = true;
}

// Appends to `out` without clearing it. Bindings and tracks share their index, and tracks without
// a live target are left out.
void AnimPlayer::loopDriven(std::vector<LoopDriven>& out) {
  if (!current_.clip || !current_.clip->loop) return;
  const auto& bindings = bindingsFor(current_.clip);
  for (size_t i = 0; i < current_.clip->tracks.size(); ++i)
    if (bindings[i].bound)
      if (const Node* n = bindings[i].node.get()) out.push_back({n, current_.clip->tracks[i].property});
}

void FieldCodec<AnimPlayback>::read(AnimPlayback& v, const json& j, FieldReadContext&) {
  v = {};
  if (j.is_null()) return;
  if (!j.is_object() || !j.contains("state") || !j["state"].is_string()) throwFieldType("a playback object", j);
  v.name = j["state"].get<std::string>();
  if (j.contains("time")) v.time = finiteFloat(j["time"], "a time");
  if (j.contains("finished")) {
    if (!j["finished"].is_boolean()) throwFieldType("a bool", j["finished"]);
    v.finished = j["finished"].get<bool>();
  }
}

json FieldCodec<AnimPlayback>::write(const AnimPlayback& v) {
  if (v.name.empty()) return nullptr;
  json out = {{"state", v.name}};
  // A zero-length clip that has finished has time 0 but must still be written in full, hence the
  // test on both values.
  if (v.time != 0 || v.finished) {
    out["time"] = v.time;
    out["finished"] = v.finished;
  }
  return out;
}

void AnimPlayer::play(const std::string& stateName) {
  // Only the name is compared, so a clip started by playClip() under this name also counts as
  // already running.
  if (current_.clip && current_.name == stateName) return;  // keeps running
  if (const AnimState* s = findState(stateName)) {
    Clip clip = s->clip ? s->clip : findClip(s->clipName);
    if (!clip) {
      Log::warning("AnimPlayer at " + object().path() + ": state \"" + stateName + "\" has no clip \"" +
                   s->clipName + "\"");
      return;
    }
    startState(stateName, std::move(clip), s->speed);
    return;
  }
  if (Clip clip = findClip(stateName)) {
    startState(stateName, std::move(clip), 1);
    return;
  }
  Log::warning("AnimPlayer at " + object().path() + " has no state or clip \"" + stateName + "\"");
}

void AnimPlayer::playClip(const std::string& clipName) {
  Clip clip = findClip(clipName);
  if (!clip) {
    Log::warning("AnimPlayer at " + object().path() + " has no clip \"" + clipName + "\"");
    return;
  }
  startState(clipName, std::move(clip), 1);
}

// Called on awake, start, rebind and every advance, so a clip list filled late still starts its
// idle clip. Any startState() ends this until rebind() clears the flag.
void AnimPlayer::playIdleIfNothingPlayed() {
  // Not marked as played while there is no clip: clips may be filled in after creation.
  if (everPlayed_ || !playOnStart || clipList.empty() || !clipList.front()) return;
  startState(clipList.front()->name, clipList.front(), 1);
}

// The played flag has to be cleared before the idle call, which would otherwise return at once.
// The generation is bumped here too, so an event step in progress stops even when no idle clip
// starts.
void AnimPlayer::rebind() {
  bindings_.clear();
  current_ = Playback{};
  ++generation_;
  everPlayed_ = false;
  playIdleIfNothingPlayed();
}

Node* AnimPlayer::animatedNode(const std::string& trackPath) const { return findPath(node(), trackPath); }

bool AnimPlayer::isPlaying() const {
  return current_.clip && !current_.finished && !isDestroyed() && isActiveAndEnabled();
}

// ---- lifecycle --------------------------------------------------------------------------------

void AnimPlayer::awake() { playIdleIfNothingPlayed(); }
void AnimPlayer::start() { playIdleIfNothingPlayed(); }
void AnimPlayer::onEnable() { object().world().system<AnimSystem>().add(*this); }
void AnimPlayer::onDisable() {
  if (auto* s = object().world().findSystem<AnimSystem>()) s->remove(*this);
}

// The pose comes before the events, so handlers see the objects where this step put them. A zero
// delta still poses a state that was just started, and after that a frozen player does no work.
void AnimPlayer::advance(float dt) {
  playIdleIfNothingPlayed();
  if (!current_.clip || (current_.finished && current_.posed)) return;
  double delta = static_cast<double>(dt) * current_.speed;
  if (delta <= 0 && current_.posed) return;
  ClipStep step;
  if (delta > 0 && !current_.finished) {
    step = stepClip(*current_.clip, current_.time, delta);
    current_.time = step.time;
    current_.finished = step.finished;
  }
  applyPose();
  current_.posed = true;
  fireEvents(step.events);
}

// ---- binding and pose -------------------------------------------------------------------------

std::vector<AnimPlayer::Binding>& AnimPlayer::bindingsFor(const Clip& clipRef) {
  // A failed lookup is cached like a good one, so its warning appears once per clip and not every
  // frame. The entry for a track keeps the track's index.
  const AnimClip& clip = *clipRef;
  auto it = bindings_.find(&clip);
  if (it != bindings_.end()) return it->second.second;
  std::vector<Binding> out(clip.tracks.size());
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimTrack& track = clip.tracks[i];
    Node* n = findPath(node(), track.path);
    if (!n) {
      Log::warning("AnimPlayer at " + object().path() + ": clip \"" + clip.name + "\" has no object at \"" +
                   track.path + "\"");
      continue;
    }
    out[i].node = Ref<Node>(n);
    if (track.property == TrackProperty::Color || track.property == TrackProperty::Sprite) {
      auto* view = n->object().getComponent<SpriteView>();
      if (!view) {
        Log::warning("AnimPlayer at " + object().path() + ": clip \"" + clip.name + "\" needs a SpriteView on " +
                     n->object().path());
        continue;
      }
      out[i].spriteView = Ref<SpriteView>(view);
    }
    // Reached only when everything the track needs was found. A colour or sprite track without a
    // SpriteView has its node set but stays unbound, which is why users test this flag and not
    // just the node.
    out[i].bound = true;
  }
  auto& slot = bindings_[&clip];
  slot = {clipRef, std::move(out)};
  return slot.second;
}

void AnimPlayer::applyPose() {
  Clip clip = current_.clip;  // kept alive even if a track switches the state
  auto& bindings = bindingsFor(clip);
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    const AnimTrack& track = clip->tracks[i];
    const Binding& b = bindings[i];
    Node* n = b.node.get();
    if (!b.bound || !n) continue;
    TrackValue v = track.sample(current_.time);
    switch (track.property) {
      case TrackProperty::LocalPosition: {
        Vec3 p = n->localPosition(), q = masked(p, v, track.mask);
        if (q != p) n->setLocalPosition(q);
        break;
      }
      case TrackProperty::LocalScale: {
        Vec3 s = n->localScale(), q = masked(s, v, track.mask);
        if (q != s) n->setLocalScale(q);
        break;
      }
      case TrackProperty::LocalRotation: {
        // A track that writes all three angles needs nothing from the current rotation. A partial
        // one reads the current angles back to fill in the rest.
        Vec3 e = track.mask == 0b111 ? Vec3{} : n->localEulerAngles();
        Quat q = Quat::euler(masked(e, v, track.mask));
        if (!sameRotation(q, n->localRotation())) n->setLocalRotation(q);
        break;
      }
      case TrackProperty::Color: {
        SpriteView* view = b.spriteView.get();
        if (!view) break;
        Color c = view->color;
        float* parts[4] = {&c.r, &c.g, &c.b, &c.a};
        for (int k = 0; k < 4; ++k)
          if (track.mask & (1u << k)) *parts[k] = v.v[k];
        view->color = c;
        break;
      }
      case TrackProperty::Sprite: {
        SpriteView* view = b.spriteView.get();
        auto index = static_cast<size_t>(v.v[0]);
        // An index outside the track's list leaves the present sprite, while a null entry within
        // it clears the sprite.
        if (view && index < track.sprites.size()) view->sprite = track.sprites[index];
        break;
      }
      case TrackProperty::Active: {
        bool active = v.v[0] >= 0.5f;
        if (n->object().activeSelf() != active) n->object().setActive(active);
        break;
      }
    }
  }
}

void AnimPlayer::fireEvents(const std::vector<const AnimEvent*>& events) {
  if (events.empty()) return;
  auto self = sharedFromBase();  // an event may destroy this object
  Clip clip = current_.clip;     // the events point into it
  World& world = object().world();
  // Any new start changes this number, even a restart of the same clip through playClip(). A
  // play() of the current state does not, and the remaining events go on.
  const uint64_t generation = generation_;
  for (const AnimEvent* e : events) {
    bool received = false;
    auto receivers = object().components();
    for (auto& c : receivers) {
      if (c->isDestroyed()) continue;
      const OperationInfo* op = c->type().findOperation(e->operation);
      if (!op) continue;
      received = true;
      world.guarded(c.get(), e->operation.c_str(), [&] { op->call(*c, e->argument); });
      if (generation_ != generation || isDestroyed() || !isActiveAndEnabled()) return;
    }
    // Warned once per operation name for the life of the player, even if several clips use it;
    // rebind() does not reset the list.
    if (!received && std::find(warnedOperations_.begin(), warnedOperations_.end(), e->operation) ==
                         warnedOperations_.end()) {
      warnedOperations_.push_back(e->operation);
      Log::warning("AnimPlayer at " + object().path() + ": clip \"" + clip->name + "\" event \"" + e->operation +
                   "\" has no receiver");
    }
  }
}

}  // namespace playrooms
