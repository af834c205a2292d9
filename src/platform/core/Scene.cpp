/*
 * Keeps the objects of one running scene and takes them from creation through updates to removal.
 * New components wait in a queue until StartPending starts them, and the update loops pass over
 * those not yet started. Delayed calls and timed destructions are lists of due times, measured on
 * the clock of the routine scheduler so that both chain exactly with routine waits. Destroying
 * only marks and queues; memory is released in FlushDestroyed, so callbacks in the earlier phases
 * can hold plain pointers while objects are being walked.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/CoreObserver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateCopier.h"
#include "platform/core/Time.h"

namespace {
// Bounds the chain of a Start that creates a component whose Start creates another. What is left
// after 16 passes stays queued for the next StartPending.
constexpr int kMaxStartPasses = 16;
}  // namespace

// The scheduler keeps references to the time and the observer slot, so it reads their current
// values at each use instead of a copy taken here.
Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), routines_(engine.time(), engine.observerSlot()) {}

Scene::~Scene() {
    // Must run here, while all members still exist. services_ is declared last and so is destroyed
    // first; without this call the objects would outlive the services their end-of-life code may
    // look up.
    Clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>();
    GameObject* raw = obj.get();
    raw->name = std::move(name);
    raw->scene_ = this;
    // The vector may reallocate as it grows, but the objects stay where they are, so raw pointers
    // to them hold until FlushDestroyed erases them.
    objects_.push_back(std::move(obj));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

// "/A/B/C" loses its slash, then "A" is matched against every active object, not just roots, and
// "B/C" is looked up below it. An "A" without such an active child does not end the search: a
// later "A" may still have one. Null when nothing matches.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->name != first || !o->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return o.get();
        GameObject* child = o->FindChild(nameOrPath.substr(slash + 1));
        if (child && child->activeInHierarchy()) return child;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    }
    return out;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->tag == tag && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject* root = CopyIntoScene(original, parent);
    if (engine_.observer()) NotifyInstantiated(original, root);
    return root;
}

GameObject* Scene::CopyIntoScene(const GameObject& original, GameObject* parent) {
    // Everything the copier creates is appended, so the objects from this index on are the copy.
    // The announcing loop below relies on that.
    const size_t firstNew = objects_.size();
    // Checked once, before copying: with 19,999 objects held, a template of 50 still goes in whole
    // and leaves 20,049. CreateObject itself has no limit.
    const bool refused = firstNew >= kMaxObjects;
    TemplateCopier copier(
        [this](const GameObject& src, GameObject* under) { return CreateObject(src.name, under); },
        [](GameObject& o, std::unique_ptr<Component> c) { return o.AddComponentUnannounced(std::move(c)); },
        [](const GameObject& src, const std::string& className) {
            WarnOnce("clone:" + className,
                     "component " + className + " cannot be copied; left out of \"" + src.name + "\"");
        });
    GameObject* root = copier.Copy(original, parent);
    root->name = original.name + "(Clone)";
    if (refused) {
        // The caller still gets an object to set up, but it never starts and leaves at the end of the frame:
        // a template that copies itself cannot double the scene until memory runs out.
        root->SetActive(false);
        Destroy(root);
        WarnOnce("scene:object-limit", "the scene holds " + std::to_string(kMaxObjects) +
                                           " objects, the most it may; copies of \"" + original.name +
                                           "\" and any others are refused while it is full");
    }
    // Components are announced only once every reference inside the copy points at the copy.
    for (size_t i = firstNew; i < objects_.size(); ++i) {
        for (auto& c : objects_[i]->components_) OnComponentAdded(c.get());
    }
    return root;
}

GameObject* Scene::Instantiate(const GameObject& original, Vec3 position, float rotationZ,
                               GameObject* parent) {
    GameObject* root = CopyIntoScene(original, parent);
    root->SetPosition(position);
    // Clears the angles taken over from the original before rotationZ is applied.
    root->SetLocalEulerAngles({0, 0, 0});
    root->SetRotation(rotationZ);
    // Told last, so the observer sees the copy already placed and turned.
    if (engine_.observer()) NotifyInstantiated(original, root);
    return root;
}

void Scene::NotifyInstantiated(const GameObject& original, const GameObject* copy) {
    CoreEvent e;
    e.kind = CoreEventKind::Instantiated;
    e.object = copy;
    e.original = &original;
    if (CoreObserver* observer = engine_.observer()) observer->OnCore(e);
}

void Scene::OnComponentAdded(Component* c) {
    // Queued before OnAttached, so a component announced from inside that call starts after this
    // one.
    pendingStart_.emplace_back(c);
    c->OnAttached();
}

// Null and objects of another scene are ignored. The observer hears of the request, not of the
// removal, so a delayed destruction is told with its delay now and again with 0 seconds when
// RunTimedDestroys passes it back here.
void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->scene_ != this) return;
    if (CoreObserver* observer = engine_.observer(); observer && !object->destroyPending_) {
        CoreEvent e;
        e.kind = CoreEventKind::Destroyed;
        e.object = object;
        e.seconds = delay > 0 ? delay : 0;
        observer->OnCore(e);
    }
    if (delay > 0) {
        // If the running step fell due at 2.00 and the frame noticed it at 2.01, a delay of 1 ends
        // at 3.00. The empty reference marks this entry as being for an object, not a component.
        timedDestroys_.push_back({Ref<GameObject>(object), {}, routines_.clock() + delay});
        return;
    }
    MarkDestroyed(object);
}

void Scene::Destroy(Component* component, float delay) {
    if (!component || !component->object_ || component->object_->scene_ != this) return;
    if (delay > 0) {
        timedDestroys_.push_back({{}, Ref<Component>(component), routines_.clock() + delay});
        return;
    }
    // The queue holds raw pointers, so each may be in it once: FlushDestroyed would read a second
    // entry after the first had freed the component.
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), component) ==
        componentDestroyQueue_.end()) {
        componentDestroyQueue_.push_back(component);
    }
}

// The flag keeps an object from being queued twice and takes effect at once: the update loops skip
// it although it exists until the flush. Parents are queued before their children.
void Scene::MarkDestroyed(GameObject* o) {
    if (o->destroyPending_) return;
    o->destroyPending_ = true;
    destroyQueue_.push_back(o);
    for (GameObject* child : o->children_) MarkDestroyed(child);
}

void Scene::Invoke(Component* owner, Msg method, float seconds) {
    const GameTime& t = engine_.time();
    // Counted from the moment the running step fell due, so a call that schedules itself again repeats
    // at its exact period.
    invokes_.push_back({Ref<Component>(owner), owner, method.id(), routines_.clock() + seconds, t.frameCount,
                        invokeOrder_++, seconds > kTimeEpsilon});
    if (CoreObserver* observer = engine_.observer())
        observer->OnCore(ComponentEvent(CoreEventKind::InvokeScheduled, owner, method.id(), seconds));
}

// ownerRaw is only compared, never followed. The observer is told while the loop walks invokes_
// itself, so OnCore must not add or cancel calls here.
void Scene::CancelInvoke(const Component* owner, uint32_t method) {
    auto match = [&](const DelayedCall& d) {
        return d.ownerRaw == owner && (method == 0 || d.method == method);
    };
    if (CoreObserver* observer = engine_.observer()) {
        for (const DelayedCall& d : invokes_) {
            if (match(d)) observer->OnCore(ComponentEvent(CoreEventKind::InvokeCancelled, owner, d.method));
        }
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), match), invokes_.end());
}

// Method 0 is no wildcard here, unlike in CancelInvoke. A call leaves the list before it runs, so
// a method asking about itself gets false unless it has been scheduled again.
bool Scene::IsInvoking(const Component* owner, uint32_t method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const DelayedCall& d) {
        return d.ownerRaw == owner && d.method == method && d.owner;
    });
}

void Scene::StartPending() {
    for (int pass = 0; pass < kMaxStartPasses && !pendingStart_.empty(); ++pass) {
        std::vector<Ref<Component>> batch;
        // Taking the whole batch lets Start queue new components without disturbing this loop;
        // they get their turn in the next pass.
        batch.swap(pendingStart_);
        std::vector<Ref<Component>> waiting;
        bool startedAny = false;
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started_) continue;
            if (!c->enabled_ || !c->object_->activeInHierarchy() || c->object_->destroyPending_) {
                waiting.push_back(ref);
                continue;
            }
            // Set before the call, so a second queue entry for this component is skipped even if
            // Start leads back here.
            c->started_ = true;
            c->Start();
            startedAny = true;
        }
        // Those still waiting go ahead of newcomers, which keeps the order of adding. They are
        // tried again in the next pass, since a Start may have activated their object.
        pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
        // With nothing started, another pass would find the same components waiting.
        if (!startedAny) break;
    }
}

void Scene::FixedUpdateAll() {
    // Objects created during the loop are left for the next call. None is erased meanwhile, so the
    // first n indices stay valid even if the vector grows.
    const size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroyPending_ || !o->activeInHierarchy()) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            if (c->enabled_ && c->started_ && c->info_->hasFixedUpdate()) c->FixedUpdate();
        }
    }
}

void Scene::UpdateAll() {
    const size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroyPending_ || !o->activeInHierarchy()) continue;
        // The size is read afresh each time because Update may add components; a new one is not
        // started yet and is passed over.
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            if (c->enabled_ && c->started_ && c->info_->hasUpdate()) c->Update();
        }
    }
}

// A call due at 5.00 that sets itself again every 0.02, in a frame at 5.05, runs in three rounds
// as if at 5.00, 5.02 and 5.04. The next is due at 5.06, so the fourth round finds nothing and
// ends the loop.
void Scene::RunDueCalls() {
    const GameTime& t = engine_.time();
    // A call set from a due call may itself fall due within this frame: run rounds until none is left.
    for (int round = 0; round < kMaxCatchUpPerFrame && RunDueCallRound(); ++round) {
        // A call that pauses the game ends the rounds, though the others of its own round have
        // still run.
        if (t.timeScale <= 0) break;
    }
    RunTimedDestroys();
}

bool Scene::RunDueCallRound() {
    const GameTime& t = engine_.time();
    std::vector<DelayedCall> due;
    auto isDue = [&](const DelayedCall& d) {
        // A call with no real delay must wait for a later frame, or one that sets itself again
        // with 0 seconds would run in every round.
        return (d.frame < t.frameCount || d.positive) && t.time + kTimeEpsilon >= d.due;
    };
    for (const auto& d : invokes_) {
        if (isDue(d)) due.push_back(d);
    }
    if (due.empty()) return false;
    // Due calls are taken out before any runs, because their handlers may change invokes_.
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), isDue), invokes_.end());
    // Runs by due time across all owners; equal times go in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const auto& d : due) {
        Component* c = d.owner.get();
        // The owner may have gone since the call was set; such a call is dropped silently.
        if (!c) continue;
        const MessageHandler* h = c->classInfo()->FindHandler(d.method);
        if (h) {
            if (CoreObserver* observer = engine_.observer())
                observer->OnCore(ComponentEvent(CoreEventKind::InvokeRun, c, d.method));
            // Runs on the clock of its due time, so waits and calls set by the handler count from
            // there and not from the frame's time.
            routines_.RunAt(d.due, [&] { h->invoke(c, Value{}, *h); });
        } else {
            WarnOnce(
                "invoke:" + c->classInfo()->name() + Msg::NameOf(d.method),
                "delayed call of unknown method " + c->classInfo()->name() + "." + Msg::NameOf(d.method));
        }
    }
    return true;
}

void Scene::RunTimedDestroys() {
    const GameTime& t = engine_.time();
    std::vector<TimedDestroy> ready;
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (t.time + kTimeEpsilon >= it->due) {
            // Collected first, so the list is not being walked when Destroy calls the observer.
            ready.push_back(*it);
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : ready) {
        if (GameObject* o = d.object.get()) Destroy(o);
        if (Component* c = d.component.get()) Destroy(c);
    }
}

void Scene::RemoveObject(GameObject* o, std::unordered_set<const Component*>& gone) {
    CoreObserver* observer = engine_.observer();
    for (auto& c : o->components_) {
        // The routines and calls go in ForgetOwners, all at once; an observer hears of them here, one
        // component after the other, as they would go one by one.
        if (observer) TellForgotten(*observer, c.get());
        gone.insert(c.get());
        c->EndLife();
    }
    o->EndLife();
    // A parent that stays must drop its pointer to the child. One that is going too needs no
    // update, as both are erased in the same flush.
    if (o->parent_ && !o->parent_->destroyPending_) {
        auto& siblings = o->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        o->parent_ = nullptr;
    }
}

void Scene::TellForgotten(CoreObserver& observer, const Component* c) const {
    routines_.TellStopped(observer, c);
    for (const DelayedCall& d : invokes_) {
        if (d.ownerRaw == c) observer.OnCore(ComponentEvent(CoreEventKind::InvokeCancelled, c, d.method));
    }
}

// One pass over the delayed calls and routines for everything removed at once, so that removing many
// objects does not cost removals times pending calls.
void Scene::ForgetOwners(const std::unordered_set<const Component*>& gone) {
    if (gone.empty()) return;
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [&](const DelayedCall& d) { return gone.count(d.ownerRaw) != 0; }),
                   invokes_.end());
    // Compact frees only ended or stopped routines, so the stopping comes first. One that is
    // running right now is left for a later Compact.
    routines_.StopOwners(gone);
    routines_.Compact();
}

void Scene::FlushDestroyed() {
    // Ending a component may ask for more destruction, so the loop goes on until both queues are
    // empty.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            GameObject* o = c->object_;
            // RemoveObject ends this component along with its object; doing it here as well would
            // end it twice.
            if (o->destroyPending_) continue;
            routines_.Stop(c, 0);
            CancelInvoke(c, 0);
            c->EndLife();
            // Frees the stopped routines while the component they belong to still exists.
            routines_.Compact();
            auto& list = o->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        if (objs.empty()) continue;
        std::unordered_set<const Component*> gone;
        for (GameObject* o : objs) RemoveObject(o, gone);
        // Must come before the erase, so that routines are freed while their owners are still in
        // memory.
        ForgetOwners(gone);
        objects_.erase(
            std::remove_if(objects_.begin(), objects_.end(),
                           [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; }),
            objects_.end());
    }
}

void Scene::Clear() {
    for (auto& o : objects_) {
        // Marking a root reaches its whole subtree.
        if (!o->parent_) MarkDestroyed(o.get());
    }
    timedDestroys_.clear();
    // Dropped before the flush, so the observer gets no cancel events for these calls, while named
    // routines are still reported as stopped.
    invokes_.clear();
    pendingStart_.clear();
    FlushDestroyed();
}
