/*
 * Registers the effect's intensity as a data field with range::kUnit.
 */
#include "platform/render/ChromaticAberration.h"

void ChromaticAberration::Describe(ClassInfo<ChromaticAberration>& c) {
    c.Field("intensity", &ChromaticAberration::intensity).Range(range::kUnit);
}
