#include "platform/anim/anim_types.h"

#include "platform/anim/anim_player.h"
#include "platform/anim/ccd_solver.h"
#include "platform/anim/line_view.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/type_registry.h"

namespace playrooms {

void registerAnimTypes(TypeRegistry& r) {
  r.add<AnimPlayer>("AnimPlayer")
      .field("clips", &AnimPlayer::clipList)
      .field("states", &AnimPlayer::states)
      .field("playOnStart", &AnimPlayer::playOnStart)
      .operation("play", &AnimPlayer::play)
      .operation("Play", &AnimPlayer::play)
      .operation("playClip", &AnimPlayer::playClip)
      .operation("rebind", &AnimPlayer::rebind)
      .operation("Rebind", &AnimPlayer::rebind);
  r.add<CcdSolver>("CcdSolver")
      .field("bones", &CcdSolver::bones)
      .field("effector", &CcdSolver::effector)
      .field("target", &CcdSolver::target)
      .field("iterations", &CcdSolver::iterations)
      .field("tolerance", &CcdSolver::tolerance)
      .field("angleLimits", &CcdSolver::angleLimits);
  r.add<ParticleEmitter>("ParticleEmitter")
      .field("playOnAwake", &ParticleEmitter::playOnAwake)
      .field("duration", &ParticleEmitter::duration)
      .field("looping", &ParticleEmitter::looping)
      .field("startColor", &ParticleEmitter::startColor)
      .field("rate", &ParticleEmitter::rate)
      .field("burst", &ParticleEmitter::burst)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("speed", &ParticleEmitter::speed)
      .field("spreadAngle", &ParticleEmitter::spreadAngle)
      .field("radius", &ParticleEmitter::radius)
      .field("gravity", &ParticleEmitter::gravity)
      .field("startSize", &ParticleEmitter::startSize)
      .field("maxParticles", &ParticleEmitter::maxParticles)
      .field("sprite", &ParticleEmitter::sprite)
      .field("sortingLayerName", &ParticleEmitter::sortingLayerName)
      .field("sortingOrder", &ParticleEmitter::sortingOrder)
      .operation("play", &ParticleEmitter::play)
      .operation("Play", &ParticleEmitter::play)
      .operation("stop", &ParticleEmitter::stop)
      .operation("Stop", &ParticleEmitter::stop)
      .operation("clear", &ParticleEmitter::clear);
  r.add<LineView>("LineView")
      .property("positions", &LineView::positionList, &LineView::setPositionList)
      .property("positionCount", &LineView::positionCount, &LineView::setPositionCount)
      .field("startWidth", &LineView::startWidth)
      .field("endWidth", &LineView::endWidth)
      .field("startColor", &LineView::startColor)
      .field("endColor", &LineView::endColor)
      .field("material", &LineView::material)
      .field("sortingLayerName", &LineView::sortingLayerName)
      .field("sortingOrder", &LineView::sortingOrder);
}

}  // namespace playrooms
