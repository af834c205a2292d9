/*
 * Turns the touches Box2D reports, plus kinematic trigger pairs it does not report, into enter and
 * stay callbacks on components. BeginContact and FindKinematicOverlaps queue events and record
 * running trigger overlaps; Deliver later sends the enters first, then the stays. The overlap list
 * mixes two kinds of entry: one with a contact lives until EndContact, one with a null contact
 * lives while the pass after each step keeps stamping it, and kinematicPairs must equal the number
 * of the latter.
 */
#include "platform/physics/PhysicsWorldState.h"

#include <string>

#include "platform/core/Log.h"

using namespace physics_detail;

bool PhysicsWorld::State::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    if (!layers.Collide(RecOf(fa)->layer, RecOf(fb)->layer)) return false;
    if (world.GetContactCount() < kMaxContacts) return true;
    WarnOnce("too-many-contacts",
             "more than " + std::to_string(kMaxContacts) +
                 " pairs of colliders touch at once; further pairs do not collide until fewer touch");
    return false;
}

void PhysicsWorld::State::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Event e{RecOf(fa), RecOf(fb), fa->IsSensor() || fb->IsSensor(), {}, {}, {}, {}};
    if (e.trigger) {
        overlaps.push_back({e.a, e.b, contact, 0});
    } else {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        // Fallback for a manifold without points, as a sensor-free contact should still carry some
        // position; two points give their midpoint, so (0,0) and (2,0) report (1,0).
        b2Vec2 p = fa->GetBody()->GetPosition();
        if (n == 1) p = wm.points[0];
        if (n == 2) p = 0.5f * (wm.points[0] + wm.points[1]);
        e.point = FromB2(p);
        e.normal = FromB2(wm.normal);
        // Read now, before the solver answers this contact, so the callbacks see the approach
        // speed and not the rebound.
        e.velA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(p));
        e.velB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(p));
    }
    events.push_back(e);
}

void PhysicsWorld::State::EndContact(b2Contact* contact) {
    if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) return;
    for (size_t i = 0; i < overlaps.size(); ++i) {
        if (overlaps[i].contact == contact) {  // never matches a kinematic pass pair (null)
            overlaps[i] = overlaps.back();
            overlaps.pop_back();
            return;
        }
    }
}

// Box2D pairs fixtures only when one of the bodies is dynamic. A trigger on a kinematic body (a blade an
// enemy carries) still meets static and kinematic colliders, as game engines usually let it, and a
// kinematic collider meets static triggers: those pairs are found here after each step.
void PhysicsWorld::State::FindKinematicOverlaps() {
    // With no kinematic bodies left the pass must still run while old pairs remain, or they would
    // never be swept out.
    if (kinematics.empty() && kinematicPairs == 0) return;
    ++overlapStamp;
    KinematicQuery query;
    query.state = this;
    for (BodyRec* k : kinematics) {
        for (ColliderRec* c : k->colliders) {
            query.self = c;
            query.fixture = c->fixture;
            // Child 0 is the whole shape, since circles and polygons have a single child. The
            // fixture is non-null because a body lists a collider only while its fixture exists.
            world.QueryAABB(&query, c->fixture->GetAABB(0));
        }
    }
    for (size_t i = 0; i < overlaps.size();) {
        // Pairs not stamped in this pass no longer overlap. The index stays put after a removal
        // because the last entry has just moved into this slot.
        if (!overlaps[i].contact && overlaps[i].seen != overlapStamp) {
            overlaps[i] = overlaps.back();
            overlaps.pop_back();
            --kinematicPairs;
        } else {
            ++i;
        }
    }
}

void PhysicsWorld::State::MarkKinematicOverlap(ColliderRec* a, ColliderRec* b) {
    for (Overlap& o : overlaps) {
        // Either order counts as the same pair: two kinematic colliders can find each other from
        // both sides, and that must give one entry and one enter event.
        if (!o.contact && ((o.a == a && o.b == b) || (o.a == b && o.b == a))) {
            o.seen = overlapStamp;
            return;
        }
    }
    overlaps.push_back({a, b, nullptr, overlapStamp});
    ++kinematicPairs;
    events.push_back({a, b, true, {}, {}, {}, {}});
}

Collision2D PhysicsWorld::State::MakeCollision(const Event& e, bool sideA) {
    const ColliderRec& self = sideA ? *e.a : *e.b;
    const ColliderRec& other = sideA ? *e.b : *e.a;
    Collision2D c;
    c.collider = other.component;
    c.otherCollider = self.component;
    c.gameObject = other.object;
    c.rigidbody = other.attachedTo ? other.attachedTo->component : nullptr;
    c.point = e.point;
    c.normal = sideA ? -e.normal : e.normal;
    // Other's velocity minus own: with A at (3,0) and B at rest, A receives (-3,0) and B receives
    // (3,0). The normal likewise points from the other collider toward the receiver.
    c.relativeVelocity = sideA ? e.velB - e.velA : e.velA - e.velB;
    return c;
}

void PhysicsWorld::State::Deliver() {
    for (size_t i = 0; i < events.size(); ++i) {
        // Copied, so the event stays valid even if a callback makes the list grow; Takes is asked
        // per event because an earlier callback may have changed the answer.
        const Event e = events[i];
        if (!Takes(*e.a) || !Takes(*e.b)) continue;
        if (e.trigger) {
            SendToSide(*e.a, *e.b, [&](Component& c) { c.OnTriggerEnter2D(*e.b->component); });
            SendToSide(*e.b, *e.a, [&](Component& c) { c.OnTriggerEnter2D(*e.a->component); });
        } else {
            const Collision2D ca = MakeCollision(e, true);
            SendToSide(*e.a, *e.b, [&](Component& c) { c.OnCollisionEnter2D(ca); });
            const Collision2D cb = MakeCollision(e, false);
            SendToSide(*e.b, *e.a, [&](Component& c) { c.OnCollisionEnter2D(cb); });
        }
    }
    // Iterates over a copy, since dropping a fixture during a callback removes entries from the
    // live list. A pair begun in this step gets its enter and its first stay in the same delivery.
    stayScratch.assign(overlaps.begin(), overlaps.end());
    for (const Overlap& o : stayScratch) {
        if (!Takes(*o.a) || !Takes(*o.b)) continue;
        SendToSide(*o.a, *o.b, [&](Component& c) { c.OnTriggerStay2D(*o.b->component); });
        SendToSide(*o.b, *o.a, [&](Component& c) { c.OnTriggerStay2D(*o.a->component); });
    }
    events.clear();
}
