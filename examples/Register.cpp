/*
 * Makes the sound board known to the component registry.
 */
#include "examples/Register.h"

#include "examples/AudioDemo.h"
#include "platform/core/ComponentRegistry.h"

void RegisterDemoComponents(ComponentRegistry& registry) {
    registry.Add<AudioDemo>();
}
