// AnimPlayer: plays clips on its object and the objects below it, by named state.
//
// - The first clip of `clips` is the idle clip; with `playOnStart` it plays from the moment the
//   player is created, so a behaviour's own play() before the first frame wins over it.
// - play(name) picks a state of that name, else a clip of that name; the state already current
//   keeps running (not restarted), even when it has finished.
// - Advanced by game time once a frame after the update moment (time scale 0 freezes it); a
//   disabled player is frozen where it is and resumes when enabled again.
// - Events fire once when play crosses their time, also at a loop wrap and within one large
//   step. An event calls its operation on every component of the player's object whose type
//   has it; a set-up error there is logged and play goes on. If an event handler switches the
//   state, disables or destroys the player, the rest of that step's events are dropped.
// - Track paths are resolved when a clip first plays; rebind() resolves them again (after the
//   hierarchy changed) and goes back to the idle clip.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class SpriteView;
class SceneObject;

// A named state: a clip (by path, or by the name of one of the player's clips) and a speed.
struct AnimState {
  std::string name;
  std::string clipName;  // the name of one of the player's clips, when `clip` is not loaded
  Clip clip;
  float speed = 1;
};

// {"Open": "anims/open.clip.json", "Fast": {"clip": "wobble", "speed": 2}}
template <>
struct FieldCodec<std::vector<AnimState>> {
  static const char* typeName() { return "states"; }
  static void read(std::vector<AnimState>& v, const json& j, FieldReadContext& ctx);
  static json write(const std::vector<AnimState>& v);
};

// Where a player is, for a remembered room: the state (or clip) last played and, for a clip that
// plays once, how far into it. A loop keeps no time: a room put back starts its loops afresh, and
// a loop's ever-changing time would make the room look changed at every look.
struct AnimPlayback {
  std::string name;  // empty: nothing has played
  double time = 0;
  bool finished = false;
  bool operator==(const AnimPlayback&) const = default;
};

// {"state": "sit"} for a loop, {"state": "open", "time": 0.5, "finished": true} for a clip played
// once, null when nothing has played.
template <>
struct FieldCodec<AnimPlayback> {
  static const char* typeName() { return "playback"; }
  static void read(AnimPlayback& v, const json& j, FieldReadContext& ctx);
  static json write(const AnimPlayback& v);
};

// A property that a looping clip sets on every frame it plays.
struct LoopDriven {
  const Node* node = nullptr;
  TrackProperty property = TrackProperty::LocalPosition;
};

class AnimPlayer : public Component {
 public:
  // Designer fields.
  std::vector<Clip> clipList;       // "clips"; first = idle
  std::vector<AnimState> states;    // "states"
  bool playOnStart = true;

  void play(const std::string& stateName);
  // The clip of that name from `clips`, from its start (restarts even when already current).
  void playClip(const std::string& clipName);
  void rebind();

  const std::vector<Clip>& clips() const { return clipList; }
  // The object that a track at `trackPath` writes (its path below this player's object; "" is
  // the player's own), or nullptr when there is none.
  Node* animatedNode(const std::string& trackPath) const;
  // The state or clip name last played; empty when nothing has played.
  const std::string& currentState() const { return current_.name; }
  Clip currentClip() const { return current_.clip; }
  // Time into the current clip, in seconds of clip time.
  double currentTime() const { return current_.time; }
  // A clip is current, not finished, and the player is active and enabled.
  bool isPlaying() const;
  // A clip that plays once is under way: its motion is not over.
  bool isPlayingOnce() const { return isPlaying() && !current_.clip->loop; }

  // The playback as a remembered room keeps it, and putting it back: the state starts at that
  // time with its pose applied at once, and the events it passed are not fired again.
  AnimPlayback playback() const;
  void setPlayback(AnimPlayback p);
  // What the current clip keeps changing while it loops (nothing for a clip played once).
  void loopDriven(std::vector<LoopDriven>& out);

  // One step of `dt` seconds of game time; the animation system calls it each frame.
  void advance(float dt);

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  struct Binding {
    Ref<Node> node;
    Ref<SpriteView> spriteView;
    bool bound = false;
  };
  struct Playback {
    std::string name;
    Clip clip;
    float speed = 1;
    double time = 0;
    bool finished = false;
    bool posed = false;  // the pose at `time` has been applied
  };

  bool startState(const std::string& name, Clip clip, float speed);
  // The clip and speed `name` plays: a state's, else the clip of that name; false when neither.
  bool resolve(const std::string& name, Clip& clip, float& speed) const;
  void playIdleIfNothingPlayed();
  const AnimState* findState(const std::string& name) const;
  Clip findClip(const std::string& name) const;
  std::vector<Binding>& bindingsFor(const Clip& clip);
  void applyPose();
  void fireEvents(const std::vector<const AnimEvent*>& events);

  Playback current_;
  bool everPlayed_ = false;
  uint64_t generation_ = 0;  // bumped by every state change, to stop a step an event replaced
  // Keyed by clip; holding the clip keeps its address from being reused by another.
  std::map<const AnimClip*, std::pair<Clip, std::vector<Binding>>> bindings_;
  std::vector<std::string> warnedOperations_;
};

// Which events a step from `from` over `delta` seconds crosses, in firing order, and where it
// lands. Loops wrap (an event at the end and one at the start both fire at the wrap); a one-shot
// clip stops at its end, where events at exactly its length fire.
struct ClipStep {
  double time = 0;
  bool finished = false;
  std::vector<const AnimEvent*> events;
};
ClipStep stepClip(const AnimClip& clip, double from, double delta);

}  // namespace playrooms
