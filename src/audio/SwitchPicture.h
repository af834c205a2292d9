#pragma once
#include <string>

class GameObject;
class AudioSource;
class Scene;

namespace SwitchPicture {
/// Shows `sprite` on the button's own Image (nothing when it has none or the name is empty).
void Show(GameObject* button, const std::string& sprite);
/// The sound player on the scene object of that name, or null.
AudioSource* PlayerNamed(Scene& scene, const char* name);
}  // namespace SwitchPicture
