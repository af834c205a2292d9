/*
 * Remembers the bar whose fight is on and searches the known bars again only once that fight is
 * over.
 */
#include "level/BossFightWatch.h"

#include "level/BossHealthBar.h"

void BossFightWatch::Scan(Scene& scene) {
    bars_.clear();
    for (const auto& o : scene.objects()) {
        if (auto* bar = o->GetComponent<BossHealthBar>()) bars_.emplace_back(bar);
    }
}

BossHealthBar* BossFightWatch::Current(Scene& scene) {
    if (current_ && current_->FightOn()) return current_.get();
    current_ = nullptr;
    // The counter starts at 0, so the first ask scans; after an empty scan the next comes 30 asks
    // later.
    if (bars_.empty() && --asksUntilScan_ <= 0) {
        Scan(scene);
        asksUntilScan_ = 30;
    }
    for (const Ref<BossHealthBar>& bar : bars_) {
        if (bar && bar->FightOn()) {
            current_ = bar;
            return current_.get();
        }
    }
    return nullptr;
}
