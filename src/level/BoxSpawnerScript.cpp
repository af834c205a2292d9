/*
 * Places a mirrored ring of boxes, records them in arreglo, and walks that list at intervals to
 * bring them back. Start launches the routine before building, but the routine's opening wait
 * leaves time for the list to be filled.
 */
#include "level/BoxSpawnerScript.h"

#include "platform/core/Core.h"

namespace {
// The rows reach 24 either side of 33.5, which is exactly 9.5 and 57.5, so the corners belong to
// the rows. The columns stop 8 from 139.2, one 4-unit step short of them.
constexpr float kCenterX = 33.5f;
constexpr float kTopY = 151.2f;
constexpr float kBottomY = 127.2f;
constexpr float kCenterY = 139.2f;
constexpr float kRightX = 57.5f;
constexpr float kLeftX = 9.5f;
constexpr int kRowOffsets[] = {0, 4, 8, 12, 16, 20, 24};
constexpr int kColumnOffsets[] = {0, 4, 8};
}  // namespace

void BoxSpawnerScript::Describe(ClassInfo<BoxSpawnerScript>& c) {
    c.Field("Box", &BoxSpawnerScript::Box);
    c.Field("arreglo", &BoxSpawnerScript::arreglo);
    c.Field("cont", &BoxSpawnerScript::cont).Range(range::kFrames);
    c.Routine("RecoverBoxes", &BoxSpawnerScript::RecoverBoxes);
}

void BoxSpawnerScript::Start() {
    StartRoutine("RecoverBoxes");
    // A pair of boxes mirrored about the middle per offset; the middle box has no mirror image
    // and is recorded twice, so every offset fills four entries.
    for (int d : kRowOffsets) {
        for (float y : {kTopY, kBottomY}) {
            GameObject* box = Place({kCenterX + d, y});
            Record(box);
            Record(d != 0 ? Place({kCenterX - d, y}) : box);
        }
    }
    for (int d : kColumnOffsets) {
        for (float x : {kRightX, kLeftX}) {
            GameObject* box = Place({x, kCenterY + d});
            Record(box);
            Record(d != 0 ? Place({x, kCenterY - d}) : box);
        }
    }
}

GameObject* BoxSpawnerScript::Place(Vec2 position) {
    GameObject* box = nullptr;
    if (Box) {
        box = scene().Instantiate(*Box, Vec3(position.x, position.y, 0), 0);
        box->layer = 0;
    }
    return box;
}

void BoxSpawnerScript::Record(GameObject* box) {
    if (cont < 0) return;
    // A null box still takes an entry, and the list grows only when cont passes its end.
    if (static_cast<size_t>(cont) >= arreglo.size()) arreglo.resize(cont + 1);
    arreglo[cont] = box;
    ++cont;
}

Routine BoxSpawnerScript::RecoverBoxes() {
    static const Msg kRecover("Recover");
    for (;;) {
        // The next wait begins after the pass ends, so a full cycle is kRecoverEvery plus one
        // physics step per entry.
        co_await Wait(kRecoverEvery);
        for (size_t i = 0; i < arreglo.size(); ++i) {
            SendMessage(arreglo[i], kRecover);  // a box that is gone is skipped
            co_await NextFixedStep();
        }
    }
}
