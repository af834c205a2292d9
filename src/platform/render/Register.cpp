/*
 * Adds each sprite, text, trail, particle, animation and camera component type to the registry
 * passed in, which is only borrowed for the call. A new render component needs its header included
 * and its own Add line here.
 */
#include "platform/render/Register.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"

void RegisterRenderComponents(ComponentRegistry& registry) {
    // What is drawn
    registry.Add<SpriteRenderer>();
    registry.Add<WorldText>();
    registry.Add<TrailRenderer>();
    registry.Add<ParticleSystem>();
    registry.Add<Animator>();
    // How it is seen
    registry.Add<Camera>();
    registry.Add<FollowCamera>();
    registry.Add<ChromaticAberration>();
}
