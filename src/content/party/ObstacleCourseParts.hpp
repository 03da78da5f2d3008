#pragma once
#include <string>
#include "platform/core/Math.hpp"

class AudioSource;
class GameObject;
class Scene;
class Transform;

/// Building blocks of the obstacle course recipe.
namespace ObstacleCourseParts {
/// A solid box of full size `size` centred at `center` (local to `parent`, or world), coloured, tagged.
GameObject& block(Scene& scene, Transform* parent, const std::string& name, Vec3 center, Vec3 size, Vec4 color,
                  const std::string& tag = "Untagged");
/// Darker bands across a surface every few units, so that running speed reads on screen:
/// `surfaceY` is the top of the surface in its own frame, which runs along its z axis.
void bands(Scene& scene, Transform& surface, float surfaceY, float width, float length, Vec4 color);
/// A silent source on `obj` for a component's one-shot sounds.
AudioSource& soundOn(GameObject& obj);
/// A floor slab, banded, whose top lies at `top`, spanning x ±width/2 and z from `zFrom` to `zTo`.
GameObject& floor(Scene& scene, const std::string& name, float top, float width, float zFrom, float zTo, Vec4 color);
/// The character at `position` (the centre of its capsule) and the chase camera rig that
/// follows it; returns the character.
GameObject& runner(Scene& scene, Vec3 position);
/// Timer, hints, the frame-time overlay and the finish panel, run by a CourseFinish on
/// `finishVolume` (a trigger); returns the canvas.
GameObject& hud(Scene& scene, GameObject& finishVolume);
} // namespace ObstacleCourseParts
