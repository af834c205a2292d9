/*
 * Checks what a scene does with its objects over frames (finding, starting, updating, cloning and
 * removing them), how a child's transform follows its parent, and how an engine runs and looks up
 * its systems. The scene tests hang small components on objects, run frames, then read back
 * counters, a shared journal or references that turn null. Destroy only marks an object, with the
 * removal at a frame's end, and a copy made during an update starts in the next frame, so the
 * number of frames run before a check matters.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace {

// Counts its Start and Update calls and can destroy or spawn from inside Update, which lets a test
// change the scene's objects while they are being updated.
class Lifecycle : public Component {
    SF_COMPONENT(Lifecycle, Component)
public:
    // Static, so it outlives the test that points it at a local vector: that test has to set it
    // back to null, or components in later tests would write to a dead vector.
    static inline std::vector<std::string>* journal = nullptr;
    int starts = 0, updates = 0;
    Ref<GameObject> spawnOnUpdate;
    Ref<GameObject> destroyOnUpdate;
    void Start() override {
        ++starts;
        if (journal) journal->push_back("start " + gameObject()->name);
    }
    void Update() override {
        ++updates;
        if (journal) journal->push_back("update " + gameObject()->name);
        if (GameObject* d = destroyOnUpdate.get()) scene().Destroy(d);
        if (GameObject* t = spawnOnUpdate.get()) {
            // Cleared before the copy is made, so one copy is spawned; left set, every further
            // update would add another.
            spawnOnUpdate = nullptr;
            scene().Instantiate(*t, {1, 2, 0}, 0);
        }
    }
};

// A component whose references point inside its own template and outside it.
class Linker : public Component {
    SF_COMPONENT(Linker, Component)
public:
    Ref<GameObject> child;
    Ref<GameObject> outside;
    Ref<Lifecycle> sibling;
    std::vector<Ref<GameObject>> list;
    int value = 0;
    static void Describe(ClassInfo<Linker>& c) {
        c.Field("child", &Linker::child);
        c.Field("outside", &Linker::outside);
        c.Field("sibling", &Linker::sibling);
        c.Field("list", &Linker::list);
        c.Field("value", &Linker::value);
    }
};

TEST(Scene, FindByNameIsFirstActiveInCreationOrderAndTagsKeepOrder) {
    TestWorld w;
    GameObject* a = w.Create("Enemy");
    GameObject* b = w.Create("Enemy");
    GameObject* c = w.Create("Other");
    a->tag = b->tag = c->tag = "Enemy";
    EXPECT_EQ(w.scene().Find("Enemy"), a);
    a->SetActive(false);
    EXPECT_EQ(w.scene().Find("Enemy"), b);
    EXPECT_EQ(w.scene().FindAllWithTag("Enemy"), (std::vector<GameObject*>{b, c}));
    GameObject* child = w.Create("Hand", {}, c);
    EXPECT_EQ(w.scene().Find("Other/Hand"), child);
    EXPECT_EQ(w.scene().Find("Nobody"), nullptr);
}

TEST(Scene, StartRunsOnceBeforeFirstUpdateAndWaitsForActivation) {
    TestWorld w;
    std::vector<std::string> journal;
    Lifecycle::journal = &journal;
    auto* l = w.CreateWith<Lifecycle>("A");
    GameObject* sleeper = w.Create("B");
    sleeper->SetActive(false);
    auto* s = sleeper->AddComponent<Lifecycle>();
    w.Frames(2);
    EXPECT_EQ(l->starts, 1);
    EXPECT_EQ(l->updates, 2);
    EXPECT_EQ(s->starts, 0);
    sleeper->SetActive(true);
    w.Frames(1);
    EXPECT_EQ(s->starts, 1);
    // "start B" stands before the third "update A": a frame makes its starts ahead of its updates,
    // even for an object woken just before it.
    EXPECT_EQ(journal, (std::vector<std::string>{"start A", "update A", "update A", "start B", "update A",
                                                 "update B"}));
    Lifecycle::journal = nullptr;
}

// The killer is created first and updates first. Its mark takes away the victim's own update in
// the same frame, so the victim's order against the killer is never given and only the killer is
// left.
TEST(Scene, DestroyDuringIterationIsSafeAndHappensAtFrameEnd) {
    TestWorld w;
    auto* killer = w.CreateWith<Lifecycle>("Killer");
    auto* victim = w.CreateWith<Lifecycle>("Victim");
    GameObject* child = w.Create("Child", {}, victim->gameObject());
    killer->destroyOnUpdate = victim->gameObject();
    victim->destroyOnUpdate = killer->gameObject();  // never runs: the victim is already on its way out
    Ref<GameObject> victimRef(victim->gameObject()), childRef(child), killerRef(killer->gameObject());
    w.Frames(1);
    EXPECT_FALSE(victimRef) << "refs read null after removal";
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_TRUE(killerRef) << "an object marked for destruction gets no further updates";
    EXPECT_EQ(w.scene().objects().size(), 1u);
}

TEST(Scene, DelayedDestroyWaitsGameTime) {
    TestWorld w;
    GameObject* o = w.Create("Temp");
    Ref<GameObject> ref(o);
    w.scene().Destroy(o, 0.5f);
    // 0.5 s is 15 frames of 1/30 s: the object is still there after 14 and gone at the end of the
    // fifteenth.
    w.Frames(14);
    EXPECT_TRUE(ref);
    w.Frames(1);
    EXPECT_FALSE(ref);
}

// References to objects within the template must come out pointing at their counterparts in the
// copy, and references to anything else unchanged. The list holds one of each, so its elements
// have to be mapped one by one. Position and rotation come from the call, the scale from the
// template.
TEST(Scene, CloneNamesAndRemapsInternalReferences) {
    TestWorld w;
    GameObject* outside = w.Create("Outside");
    GameObject* tpl = w.engine().templates().Create("Bullet");
    GameObject* tplChild = w.engine().templates().CreateChild(tpl, "Trail");
    auto* link = tpl->AddComponent<Linker>();
    auto* life = tplChild->AddComponent<Lifecycle>();
    link->child = tplChild;
    link->outside = outside;
    link->sibling = life;
    link->list = {tplChild, outside};
    link->value = 42;
    tpl->SetLocalScale({2, 2, 1});

    GameObject* copy = w.scene().Instantiate(*tpl, {3, 4, 0}, 90);
    EXPECT_EQ(copy->name, "Bullet(Clone)");
    ASSERT_EQ(copy->children().size(), 1u);
    GameObject* copyChild = copy->children()[0];
    EXPECT_EQ(copyChild->name, "Trail") << "children keep their names";
    auto* copyLink = copy->GetComponent<Linker>();
    EXPECT_EQ(copyLink->child.get(), copyChild);
    EXPECT_EQ(copyLink->outside.get(), outside);
    EXPECT_EQ(copyLink->sibling.get(), copyChild->GetComponent<Lifecycle>());
    EXPECT_EQ(copyLink->list[0].get(), copyChild);
    EXPECT_EQ(copyLink->list[1].get(), outside);
    EXPECT_EQ(copyLink->value, 42);
    EXPECT_EQ(copy->position(), (Vec3{3, 4, 0}));
    EXPECT_FLOAT_EQ(copy->rotation(), 90);
    EXPECT_EQ(copy->localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(link->child.get(), tplChild) << "the template is untouched";
}

// The copy is made in the middle of frame 1's updates and gets no Start there; frame 2 gives it
// both its Start and its first Update.
TEST(Scene, InstantiatedDuringUpdateStartsNextFrame) {
    TestWorld w;
    GameObject* tpl = w.engine().templates().Create("Spawned");
    tpl->AddComponent<Lifecycle>();
    auto* spawner = w.CreateWith<Lifecycle>("Spawner");
    spawner->spawnOnUpdate = tpl;
    w.Frames(1);
    GameObject* spawned = w.scene().Find("Spawned(Clone)");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetComponent<Lifecycle>()->starts, 0);
    w.Frames(1);
    EXPECT_EQ(spawned->GetComponent<Lifecycle>()->starts, 1);
    EXPECT_EQ(spawned->GetComponent<Lifecycle>()->updates, 1);
}

TEST(Scene, CopiesBeyondTheObjectLimitNeverStartAndLeaveAtTheFrameEnd) {
    LogCapture log;
    TestWorld w;
    GameObject* tpl = w.Create("Doubler");
    tpl->SetActive(false);
    tpl->AddComponent<Lifecycle>();
    while (w.scene().objects().size() < Scene::kMaxObjects) w.scene().Instantiate(*tpl, nullptr);
    // The scene is full: the caller still gets an object it may set up, but it is no live object.
    std::vector<GameObject*> refused;
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = w.scene().Instantiate(*tpl, {1, 2, 0}, 0);
        ASSERT_NE(copy, nullptr);
        copy->SetPosition({5, 5, 0});
        refused.push_back(copy);
        EXPECT_FALSE(copy->activeSelf());
    }
    w.Frames(1);
    EXPECT_EQ(w.scene().objects().size(), Scene::kMaxObjects) << "refused copies are gone at the frame end";
    int warnings = 0;
    for (const std::string& line : log.warnings()) {
        if (line.find("objects, the most it may") != std::string::npos) {
            ++warnings;
            EXPECT_NE(line.find("\"Doubler\""), std::string::npos) << line;
        }
    }
    // Three refusals give a single warning, which names the object that was being copied.
    EXPECT_EQ(warnings, 1);
    // Room again: copies are live objects as before.
    w.scene().Destroy(w.scene().objects().back().get());
    w.Frames(1);
    GameObject* copy = w.scene().Instantiate(*tpl, nullptr);
    copy->SetActive(true);
    w.Frames(1);
    EXPECT_EQ(copy->GetComponent<Lifecycle>()->starts, 1);
}

// The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10, 0),
// giving (10, 2). Setting a world position runs this backwards: (10, -4) is (0, -4) from the
// parent, (-4, 0) before the turn and (-2, 0) before the scale. The new angles replace the 90
// degrees, so the mirrored (1, 0) lies 2 to the left of the parent, at 8.
TEST(Transform, ChildFollowsParentPositionRotationScaleAndMirror) {
    TestWorld w;
    GameObject* p = w.Create("P", {10, 0, 0});
    p->SetRotation(90);
    p->SetLocalScale({2, 2, 1});
    GameObject* c = w.Create("C", {}, p);
    c->SetLocalPosition({1, 0, 0});
    Vec3 pos = c->position();
    EXPECT_NEAR(pos.x, 10, 1e-5);
    EXPECT_NEAR(pos.y, 2, 1e-5);
    c->SetPosition({10, -4, 0});
    EXPECT_NEAR(c->localPosition().x, -2, 1e-5);
    EXPECT_NEAR(c->localPosition().y, 0, 1e-5);
    EXPECT_FLOAT_EQ(c->rotation(), 90);
    p->SetLocalEulerAngles({0, 180, 0});  // mirrored left-right
    c->SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(c->position().x, 8, 1e-5);
}

}  // namespace

namespace {

// A backend that installs another one the first time it starts a frame: adding a system from inside a
// frame stays safe, though set-up is the place for it.
class CountingSystem : public EngineSystem {
public:
    // added_ starts true for a system that is to add nothing, so the late one installed by the
    // first does not install more in its turn.
    CountingSystem(int* frames, bool addsOne) : frames_(frames), added_(!addsOne) {}
    void BeginFrame(Engine& engine) override {
        ++*frames_;
        if (!added_) {
            added_ = true;
            // Forty plain systems go in ahead of the late one, so the engine's set of systems
            // grows a good deal while a frame is being started.
            for (int i = 0; i < 40; ++i) engine.AddSystem(std::make_unique<EngineSystem>());
            engine.AddSystem(std::make_unique<CountingSystem>(&late_, false));
        }
    }
    int late_ = 0;

private:
    int* frames_;
    bool added_;
};

TEST(EngineSystems, ASystemAddedDuringAFrameJoinsItWithoutDisturbingTheOthers) {
    TestWorld w;
    int frames = 0;
    auto* first = w.engine().AddSystem(std::make_unique<CountingSystem>(&frames, true));
    w.Frames(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(first->late_, 3) << "the late system starts in the frame it was added";
}

// Two systems of one type, and a part owned by a system.
class Clock : public EngineSystem {
public:
    explicit Clock(int n) : number(n) {}
    int number;
    struct Hand {
        int length = 3;
    } hand;
};
class Bell : public EngineSystem {};

TEST(EngineSystems, TheOneLookUpFindsEachInstalledSystemAndPartByItsType) {
    TestWorld w;
    Engine& engine = w.engine();
    EXPECT_EQ(engine.service<Clock>(), nullptr) << "nothing before set-up";
    Clock* first = engine.AddSystem(std::make_unique<Clock>(1));
    engine.AddSystem(std::make_unique<Clock>(2));
    Bell* bell = engine.AddSystem(std::make_unique<Bell>());
    // A part is not added as a system; it becomes findable by handing over its address. That
    // address points into a Clock the engine already holds, and setting null below takes the entry
    // away again.
    engine.SetService<Clock::Hand>(&first->hand);
    EXPECT_EQ(engine.service<Clock>(), first) << "the first of a type is the one found";
    EXPECT_EQ(engine.service<Bell>(), bell);
    ASSERT_EQ(engine.service<Clock::Hand>(), &first->hand);
    EXPECT_EQ(engine.service<Clock::Hand>()->length, 3);
    EXPECT_EQ(TestWorld().engine().service<Clock>(), nullptr) << "another engine has its own";
    engine.SetService<Clock::Hand>(nullptr);
    EXPECT_EQ(engine.service<Clock::Hand>(), nullptr);
}

}  // namespace
