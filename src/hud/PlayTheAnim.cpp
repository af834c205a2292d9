/*
 * Exposes its one string to scene data and does nothing else.
 */
#include "hud/PlayTheAnim.h"

void PlayTheAnim::Describe(ClassInfo<PlayTheAnim>& c) {
    c.Field("name", &PlayTheAnim::name);
}
