/*
 * Describes four component types to the type registry: their field names, help texts, value
 * limits, callable operations and saved state. The operation names matter beyond this file, since
 * AnimPlayer looks up a clip event's operation on the type of each component of its object.
 * AnimPlayer also gets a check that walks its clips and reports swapped-in sprites that would make
 * the drawing jump.
 */
#include "platform/anim/anim_types.h"

#include <sstream>
#include <string>

#include "platform/anim/anim_player.h"
#include "platform/anim/ccd_solver.h"
#include "platform/anim/line_view.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"

namespace playrooms {

namespace {

// Stream output drops trailing zeros, so a centred pivot reads "(0.5, 0.5)", where std::to_string
// would give six decimals.
std::string pivotText(Vec2 p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

// A sprite that a clip swaps in is drawn with its own pivot and size. A picture on the same
// canvas as the object's own is another look of the same thing (an empty cup, a full one): cut
// with another pivot or scale, the drawing jumps the moment the clip plays. Pictures of another
// canvas are other shapes (an open lid) and may stand as their designer chose.
void checkSwappedSprites(const AnimPlayer& player, std::vector<CheckProblem>& out) {
  // Each clip is paired with the field it came from, such as "clips[0]" or "states.Open", and that
  // label becomes the field of the reported problem. A clip used in both places is checked, and
  // can be reported, under each.
  std::vector<std::pair<std::string, Clip>> clips;
  for (size_t i = 0; i < player.clipList.size(); ++i) clips.emplace_back("clips[" + std::to_string(i) + "]", player.clipList[i]);
  // A state that names its clip instead of loading a file has a null clip here and is skipped
  // below; the clip it names is covered by the entries from the player's own list.
  for (const AnimState& state : player.states) clips.emplace_back("states." + state.name, state.clip);
  for (const auto& [field, clip] : clips) {
    if (!clip) continue;
    for (const AnimTrack& track : clip->tracks) {
      if (track.property != TrackProperty::Sprite) continue;
      // Uses the same path lookup as playback does. A path that leads nowhere is passed over here,
      // and the player logs it when the clip first plays.
      Node* target = player.animatedNode(track.path);
      const SpriteView* view = target ? target->object().getComponent<SpriteView>() : nullptr;
      // Without a sprite of its own the object gives nothing to compare with.
      if (!view || !view->sprite) continue;
      const SpriteAsset& drawn = *view->sprite;
      for (const Sprite& swapped : track.sprites) {
        // The null test comes first because a null entry is legal and clears the sprite. It makes
        // this false, and the next line then skips the entry before reading its pivot.
        const bool sameCanvas = swapped && swapped->pixelWidth == drawn.pixelWidth && swapped->pixelHeight == drawn.pixelHeight;
        // Two 256 by 256 pictures with pivots (0.5, 0.5) and (0.5, 0) are reported; a 256 by 300
        // one is not, whatever its pivot.
        if (!sameCanvas || (swapped->pivot == drawn.pivot && swapped->pixelsPerUnit == drawn.pixelsPerUnit)) continue;
        // The scales are cut to whole numbers for the message only; the comparison above uses the
        // values as they are.
        out.push_back({field, "\"" + clip->name + "\" swaps in " + swapped->path + " with pivot " +
                                  pivotText(swapped->pivot) + " at " + std::to_string(int(swapped->pixelsPerUnit)) +
                                  " pixels a unit, but " + target->object().path() + " is drawn with pivot " +
                                  pivotText(drawn.pivot) + " at " + std::to_string(int(drawn.pixelsPerUnit)) +
                                  ": the drawing would jump; give the clip's key the same pivot and pixelsPerUnit"});
        // One problem per track is enough to point at it, and the remaining tracks are still
        // checked.
        break;
      }
    }
  }
}

}  // namespace

// The quoted names are the ones that data and events use, and they need not match the members:
// "clips" is stored in clipList. Renaming a member only touches this table, while changing a
// quoted name breaks the scenes and clips that mention it.
void registerAnimTypes(TypeRegistry& r) {
  // "play" and "Play" are separate entries for one method, so an event can use either spelling.
  // The "playback" state goes through a getter and a setter instead of a field, and the setter
  // looks its name up among the states and clips, so those have to be filled in before it is
  // called.
  r.add<AnimPlayer>("AnimPlayer")
      .describe("Plays animation clips on its object and the objects below it, by named state.")
      .field("clips", &AnimPlayer::clipList, "The clip files it can play; the first is the idle clip.")
      .field("states", &AnimPlayer::states,
             "Named states: {\"Open\": \"anims/open.clip.json\"} or {\"Fast\": {\"clip\": \"wobble\", \"speed\": 2}}.")
      .field("playOnStart", &AnimPlayer::playOnStart, "Plays the idle clip from the moment the player is made.")
      .operation("play", &AnimPlayer::play,
                 "Plays the state (or clip) of that name; the one already playing keeps running.")
      .operation("Play", &AnimPlayer::play, "Same as play.")
      .operation("playClip", &AnimPlayer::playClip, "Plays the clip of that name from its start.")
      .operation("rebind", &AnimPlayer::rebind,
                 "Finds the animated objects again after the hierarchy changed and goes back to idle.")
      .operation("Rebind", &AnimPlayer::rebind, "Same as rebind.")
      .state("playback", &AnimPlayer::playback, &AnimPlayer::setPlayback,
             "The state last played, and how far into a clip that plays once.")
      .check(checkSwappedSprites);
  // Angle limits are matched to bones by position, so adding or removing a bone in the middle
  // means changing both lists. At least one pass is demanded because with none the chain would not
  // turn, whereas a tolerance of 0 is allowed and asks for an exact hit.
  r.add<CcdSolver>("CcdSolver")
      .describe("Turns a chain of hinged bones each frame so that its tip reaches toward a target.")
      .field("bones", &CcdSolver::bones, "The chain's nodes, root first, tip last.")
      .field("effector", &CcdSolver::effector, "The chain's tip, as a rule a child of the last bone.")
      .field("target", &CcdSolver::target, "What the tip reaches for.")
      .field("iterations", &CcdSolver::iterations, "Passes over the chain each frame; more reach closer.")
      .field("tolerance", &CcdSolver::tolerance, "World units between tip and target that count as reached.")
      .field("angleLimits", &CcdSolver::angleLimits,
             "[min, max] degrees of each bone's own angle, in the bones' order; none or min >= max turns freely.")
      .required("bones")
      .required("effector")
      .required("target")
      .atLeast("iterations", 1)
      .atLeast("tolerance", 0);
  // Most amounts may be 0, which switches that part off: a rate of 0 with a burst of 20 gives a
  // single puff. The lifetime must be above 0, since a particle has to exist for some time to be
  // seen.
  r.add<ParticleEmitter>("ParticleEmitter")
      .describe("A particle effect: small sprites or squares born at the object that fly, fall and fade out.")
      .field("playOnAwake", &ParticleEmitter::playOnAwake, "Starts emitting whenever the emitter is enabled.")
      .field("duration", &ParticleEmitter::duration, "Seconds one play emits for, when not looping.")
      .field("looping", &ParticleEmitter::looping, "Emits until stopped.")
      .field("startColor", &ParticleEmitter::startColor, "Colour each particle is born with.")
      .field("rate", &ParticleEmitter::rate, "Particles born per second.")
      .field("burst", &ParticleEmitter::burst, "Particles born at once when it starts playing.")
      .field("lifetime", &ParticleEmitter::lifetime, "Seconds a particle lives.")
      .field("speed", &ParticleEmitter::speed, "World units per second a particle leaves at.")
      .field("spreadAngle", &ParticleEmitter::spreadAngle,
             "Degrees of the cone particles leave in, around the object's up direction.")
      .field("radius", &ParticleEmitter::radius, "Particles start anywhere within this many world units of the object.")
      .field("gravity", &ParticleEmitter::gravity, "World units per second squared a particle falls with.")
      .field("startSize", &ParticleEmitter::startSize, "World units across of each particle.")
      .field("maxParticles", &ParticleEmitter::maxParticles, "Most particles alive at once; further births wait.")
      .field("sprite", &ParticleEmitter::sprite, "Image of each particle; none draws flat squares.")
      .field("sortingLayerName", &ParticleEmitter::sortingLayerName, "Sorting layer the particles draw in.")
      .field("sortingOrder", &ParticleEmitter::sortingOrder, "Order within its sorting layer; higher draws on top.")
      .atLeast("duration", 0)
      .atLeast("rate", 0)
      .atLeast("burst", 0)
      .positive("lifetime")
      .within("spreadAngle", 0, 360)
      .atLeast("radius", 0)
      .atLeast("startSize", 0)
      .atLeast("maxParticles", 0)
      .operation("play", &ParticleEmitter::play, "Starts emitting; a playing emitter goes on as it is.")
      .operation("Play", &ParticleEmitter::play, "Same as play.")
      .operation("stop", &ParticleEmitter::stop, "Stops emitting; particles in the air live out their lifetime.")
      .operation("Stop", &ParticleEmitter::stop, "Same as stop.")
      .operation("clear", &ParticleEmitter::clear, "Removes every particle in the air at once.")
      .state("emitting", &ParticleEmitter::loopEmitting, &ParticleEmitter::setLoopEmitting,
             "A looping effect runs.");
  // The points and their count go through getters and setters because they describe the same list:
  // three positions with a count of 5 end up as five points, the last two at the origin. The
  // widths may be 0, so a line can taper to a point.
  r.add<LineView>("LineView")
      .describe("A line drawn through world positions, its width and colour running from start to end.")
      .property("positions", &LineView::positionList, &LineView::setPositionList,
                "The world points the line runs through, in order.")
      .property("positionCount", &LineView::positionCount, &LineView::setPositionCount,
                "How many points the line has; given with positions, it cuts or pads them (new ones at the origin).")
      .field("startWidth", &LineView::startWidth, "World units across at the first point.")
      .field("endWidth", &LineView::endWidth, "World units across at the last point.")
      .field("startColor", &LineView::startColor, "Colour at the first point.")
      .field("endColor", &LineView::endColor, "Colour at the last point.")
      .field("material", &LineView::material, "A flat colour (\"#rrggbb\") or an image stretched along the line.")
      .field("sortingLayerName", &LineView::sortingLayerName, "Sorting layer the line draws in.")
      .field("sortingOrder", &LineView::sortingOrder, "Order within its sorting layer; higher draws on top.")
      .atLeast("startWidth", 0)
      .atLeast("endWidth", 0);
}

}  // namespace playrooms
