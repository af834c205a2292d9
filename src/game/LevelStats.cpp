#include "game/LevelStats.h"

#include <algorithm>
#include <numeric>

#include "enemies/Enemy.h"
#include "level/BossHealthBar.h"
#include "platform/core/Engine.h"
#include "player/PlayerController.h"

namespace {
constexpr size_t kBusiestFrames = 300;  // 10 s at 30 frames a second

bool IsLevel(const Scene& scene) {
    return scene.name().rfind("LVL", 0) == 0;
}
}  // namespace

int LevelRecord::TotalKills() const {
    int n = 0;
    for (const auto& [kind, count] : kills) n += count;
    return n;
}

std::string LevelRecord::Line() const {
    char head[320];
    std::snprintf(
        head, sizeof head,
        "level %s: result %s, seconds %.1f, hits %d, max health %d, alive mean %.1f, busiest 10 s %.1f, "
        "boss at %.1f s, kills %d (",
        scene.c_str(), result.c_str(), seconds, hits, maxHealth, aliveMean, aliveBusiest, bossSeconds,
        TotalKills());
    std::string line = head;
    bool first = true;
    for (const auto& [kind, count] : kills) {
        line += (first ? "" : ", ") + kind + " " + std::to_string(count);
        first = false;
    }
    return line + ")";
}

LevelStats::~LevelStats() {
    Finish();
}

double LevelStats::BusiestMean(const std::vector<int>& perFrame, size_t window) {
    if (perFrame.empty()) return 0;
    window = std::min(window, perFrame.size());
    long long sum = std::accumulate(perFrame.begin(), perFrame.begin() + static_cast<long>(window), 0LL);
    long long best = sum;
    for (size_t i = window; i < perFrame.size(); ++i) {
        sum += perFrame[i] - perFrame[i - window];
        best = std::max(best, sum);
    }
    return static_cast<double>(best) / static_cast<double>(window);
}

std::string LevelStats::KindOf(const std::string& name) {
    static const std::string kClone = "(Clone)";
    std::string kind = name;
    while (kind.size() >= kClone.size() &&
           kind.compare(kind.size() - kClone.size(), kClone.size(), kClone) == 0)
        kind.erase(kind.size() - kClone.size());
    return kind;
}

namespace {
// Gone at the end of this frame, or an enemy whose death has begun.
bool Fallen(const GameObject& e) {
    if (e.destroyPending()) return true;
    const auto* enemy = e.GetComponent<Enemy>();
    return enemy && enemy->dying();
}

// Parts of a bigger enemy go with it; an enemy in a plain group (a boss waiting with its spawner) is
// one of its own.
bool PartOfAnEnemy(const GameObject& e) {
    for (const GameObject* up = e.parent(); up; up = up->parent()) {
        if (up->tag == "Enemy") return true;
    }
    return false;
}
}  // namespace

void LevelStats::EndFrame(Engine& engine) {
    Scene& scene = engine.scene();
    if (&scene != scene_) {
        if (scene_) End(record_.result);
        scene_ = nullptr;
        if (IsLevel(scene)) Begin(scene, engine);
    }
    if (scene_ && !ended_) Sample(scene, engine);
}

void LevelStats::OnSceneDestroying(Scene& scene) {
    if (&scene == scene_) {
        End(record_.result);
        scene_ = nullptr;
    }
}

void LevelStats::Finish() {
    if (scene_) End(record_.result);
    scene_ = nullptr;
}

void LevelStats::Begin(Scene& scene, Engine& engine) {
    scene_ = &scene;
    ended_ = false;
    start_ = engine.time().unscaledTime;
    record_ = LevelRecord{};
    record_.scene = scene.name();
    alive_.clear();
    enemies_.clear();
    watch_ = BossFightWatch{};
    lastHealth_ = -1;
}

void LevelStats::Sample(Scene& scene, Engine& engine) {
    record_.seconds = engine.time().unscaledTime - start_;
    // Enemies that were alive last frame and are gone or dying now fell (a boss's death sequence can
    // outlast the level: the player may leave through the portal before its object goes).
    for (auto it = enemies_.begin(); it != enemies_.end();) {
        const Ref<GameObject>& ref = it->second.first;
        if (!ref || Fallen(*ref)) {
            ++record_.kills[it->second.second];
            it = enemies_.erase(it);
        } else {
            ++it;
        }
    }
    int alive = 0;
    for (GameObject* e : scene.FindAllWithTag("Enemy")) {
        if (PartOfAnEnemy(*e) || Fallen(*e)) continue;
        ++alive;
        if (!enemies_.count(e)) enemies_.emplace(e, std::make_pair(Ref<GameObject>(e), KindOf(e->name)));
    }
    alive_.push_back(alive);
    record_.aliveMean = static_cast<double>(std::accumulate(alive_.begin(), alive_.end(), 0LL)) /
                        static_cast<double>(alive_.size());
    record_.aliveBusiest = BusiestMean(alive_, kBusiestFrames);
    // A boss waiting in its room from the start (its bar up) is fought once the player has set off its
    // trigger.
    if (record_.bossSeconds < 0 && watch_.Current(scene) && !scene.Find("BossTrigger"))
        record_.bossSeconds = record_.seconds;
    GameObject* player = scene.Find("Player");
    auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    if (!pc || pc->maxHealth <= 0) return;  // a level loaded this frame: its player has not started yet
    record_.maxHealth = pc->maxHealth;
    if (lastHealth_ >= 0 && pc->health < lastHealth_) ++record_.hits;
    lastHealth_ = pc->health;
    if (pc->health <= 0) {
        record_.result = "lost";
        ended_ = true;
    } else if (pc->EndLevel) {
        record_.result = "won";
        ended_ = true;
    }
}

void LevelStats::End(const std::string& result) {
    record_.result = result;
    records_.push_back(record_);
    if (out_) {
        std::fprintf(out_, "%s\n", record_.Line().c_str());
        std::fflush(out_);
    }
}
