/*
 * Mirrors the scene's colliders into a Bullet collision world, which then serves two ends: telling
 * components when colliders begin or stop touching, and answering ray, sweep and overlap queries.
 * SyncProxy copies a collider's pose, solid, body, layer and trigger flag into its proxy, and
 * Refilter enters the proxy into the broadphase again when those change how it may pair. A physics
 * step moves the bodies, syncs in full, compares the touching pairs with those of the step before
 * and runs the hooks. Queries do a lighter sync and then work in the shared lists m_Inside,
 * m_Candidates and m_Hits, so results must be copied out before the next query runs.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/math/Vectors.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <glm/gtx/quaternion.hpp>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The initialiser is there for its side effect: it runs with the static objects and hands World
// the factory that makes a PhysicsWorld. The bool only gives the lambda something to initialise,
// hence maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    WorldSystem::Register([](World& world) { return std::make_unique<PhysicsWorld>(world); });
    return true;
}();

// Bullet rounds a box's edges by its margin; a small one keeps the box true to its size and GJK steady.
constexpr float kBoxMargin = 0.005f;
// Also the length under which a capsule's segment counts as a point, and the travel along one axis
// that counts as none.
constexpr float kSmallest = 1e-4f;  // metres: no solid is thinner
// A ray's start is tested for being inside a collider as a ball this small.
constexpr float kRayProbeRadius = 1e-4f;
// Compared with a squared length, so a direction shorter than about 1e-6 counts as no direction.
constexpr float kSmallDirection = 1e-12f;

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Bullet's quaternion constructor takes w last while glm's takes it first, so the components are
// passed one by one.
btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

// The scale is baked into the solid, because the Bullet object's transform carries only position
// and rotation; a new scale therefore needs a new solid. Mirrored (negative) scales give the same
// solid as positive ones.
std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // Clamped after scaling, so a flat box or a zero scale still yields a solid with some
            // thickness.
            const glm::vec3 half = glm::max(shape.halfExtents * s, glm::vec3(kSmallest));
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // The margin is taken out of the box's own size, so it must stay below the thinnest
            // half extent: a half extent of 0.002 gets a margin of 0.001 and not 0.005, which
            // would leave no core.
            box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere cannot become an ellipsoid, so the largest scale wins: radius 0.5 under
            // scale (1, 2, 1) becomes 1.
            return std::make_unique<btSphereShape>(std::max(shape.radius * std::max({s.x, s.y, s.z}), kSmallest));
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.axis, 0, 2);
            // The two axes across the capsule, found by wrapping round: for axis 1 they are 2 and
            // 0. The larger scale of the two sets the radius.
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float radius = std::max(shape.radius * across, kSmallest);
            // The height counts the caps. Radius 0.5 and height 2 under scale (1, 3, 1) along axis
            // 1 give 6 - 1 = 5 between the centres; a height below the diameter gives 0, which is
            // a ball.
            const float between = std::max(shape.height * s[axis] - 2 * radius, 0.0f);  // cap centre to cap centre
            // Bullet's plain capsule stands along Y, so axis 1 falls through to the last return.
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
            return std::make_unique<btCapsuleShape>(radius, between);
        }
    }
    return nullptr;
}

// Exact comparison, including fields that the kind does not use: a changed radius on a box costs
// one needless rebuild and nothing else.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
           a.axis == b.axis;
}

}  // namespace

/// A collider as the physics holds it while it is in the world.
struct PhysicsProxy {
    // Null while the proxy waits among the spares.
    Collider* collider = nullptr;
    uint64_t key = 0;  // creation order of the collider: ties of distance break on it
    // Held by value, and both its user pointer and the broadphase lead back to this address, so a
    // proxy must not move in memory. The lists hold pointers to proxies for that reason.
    btCollisionObject object;
    std::unique_ptr<btConvexShape> shape;
    // The shape and scale that the present solid was made from; a collider that merely moves keeps
    // its solid.
    ColliderShape builtShape;
    glm::vec3 builtScale{0};
    // The transform's world version at the last sync. A different one means that the collider
    // moved.
    uint32_t worldVersion = 0;
    // The value of m_BodyEpoch when the body was last looked up; a difference forces a new lookup
    // even if the collider stood still.
    uint64_t bodyEpoch = 0;
    // Null for a plain collider, one that no body carries.
    Rigidbody* body = nullptr;
    int layer = 0;
    bool trigger = false;
    // Starts true so that the first sync builds a solid.
    bool shapeDirty = true;
    // Whether the object is in the Bullet world, and so whether it must be taken out before it is
    // reset or deleted.
    bool placed = false;
};

namespace {

// Works because Add sets the user pointer before the object enters the Bullet world.
PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return static_cast<PhysicsProxy*>(object->getUserPointer());
}

/// Decides which pairs of colliders the broadphase keeps: only those that may touch as triggers.
struct PairFilter final : btOverlapFilterCallback {
    // Points at the world's own matrix, so edits to it are seen without setting this again.
    const std::array<uint32_t, PhysicsWorld::kLayerCount>* layers = nullptr;

    // Shared by the broadphase filter and FindTouches, so that both judge a pair by the same rule.
    static bool MayTouch(const PhysicsProxy& a, const PhysicsProxy& b,
                         const std::array<uint32_t, PhysicsWorld::kLayerCount>& layers) {
        if (!a.body && !b.body) return false;  // two plain colliders never touch
        if (a.body == b.body) return false;    // nor do two parts of one body
        // One row is enough because SetLayerCollision keeps the matrix symmetric. For layers 2 and
        // 5 this reads bit 5 of row 2.
        return (layers[static_cast<size_t>(a.layer)] >> b.layer) & 1u;
    }

    // Asked when the boxes of two objects begin to overlap; the pair is then kept without asking
    // again. A change of layer, body or matrix must therefore go through Refilter.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = ProxyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const auto* b = ProxyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        return a && b && MayTouch(*a, *b, *layers);
    }
};

/// Which colliders a query looks at.
struct QueryFilter {
    uint32_t layerMask = PhysicsWorld::kAllLayers;
    QueryTriggers triggers = QueryTriggers::Collide;

    // Reads the trigger flag and layer from the collider and not from the proxy's copies: the
    // light sync before a query does not refresh those for a placed proxy, so a change made since
    // the last step would be missed.
    bool Accepts(const PhysicsProxy* proxy) const {
        if (!proxy || !proxy->collider) return false;
        if (triggers == QueryTriggers::Ignore && proxy->collider->IsTrigger()) return false;
        return (layerMask >> proxy->collider->GetSceneObject().GetLayer()) & 1u;
    }
    bool Accepts(const btBroadphaseProxy* proxy) const {
        return Accepts(ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
};

/// Where a cast from `origin` along `travel` (its whole length) first enters a broadphase box grown by `grow`, as a
/// fraction of the travel; above 1 when it never does.
float EntryFraction(const btBroadphaseProxy* proxy, const glm::vec3& origin, const glm::vec3& travel, float grow) {
    // Slab test: the cast is cut down axis by axis to the part inside the box. Starting from 0 and
    // 1 limits it to the cast's own span, so an origin inside the box gives 0.
    float enter = 0;
    float leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // Example on one axis: from 0 with a travel of 10, a box from 4 to 6 grown by 1 spans 3 to
        // 7 and is entered at 0.3.
        const float low = proxy->m_aabbMin[axis] - grow;
        const float high = proxy->m_aabbMax[axis] + grow;
        // With next to no travel on this axis the division would blow up. The axis can then only
        // rule the box out, when the origin lies outside its slab.
        if (std::abs(travel[axis]) < kSmallest) {
            if (origin[axis] < low || origin[axis] > high) return 2;
            continue;
        }
        float a = (low - origin[axis]) / travel[axis];
        float b = (high - origin[axis]) / travel[axis];
        // A negative travel meets the high side first: from 5 with a travel of -10, a slab from 0
        // to 1 gives a = 0.5 and b = 0.4, and the swap makes 0.4 the entry.
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return 2;
    }
    return enter;
}

/// Gathers the colliders whose boxes the cast passes, with where it enters each, and lets Bullet test none: they
/// are tested nearest first afterwards, so that a first-hit cast stops early (Bullet's own walk does not).
template <class Base>
struct Gatherer final : Base {
    QueryFilter filter;
    const std::vector<PhysicsProxy*>* skip = nullptr;  // what the cast starts inside: its sweep says nothing sound
    std::vector<std::pair<float, PhysicsProxy*>>* found = nullptr;
    glm::vec3 origin{0};
    glm::vec3 travel{0};
    float reach = 0;  // of the solid around its centre

    // Returns false whatever it finds, which keeps Bullet from testing the collider; the real work
    // is the entry added to `found`.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!filter.Accepts(proxy)) return false;
        PhysicsProxy* target = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (std::find(skip->begin(), skip->end(), target) != skip->end()) return false;
        const float entry = EntryFraction(proxy, origin, travel, reach);
        // A box first met exactly at the end of the cast still counts.
        if (entry <= 1) found->emplace_back(entry, target);
        return false;
    }
    // The conditional type picks the result type of the chosen base, so one template can override
    // either callback's pure virtual. Since needsCollision turns every collider down, Bullet has
    // nothing to report here.
    btScalar addSingleResult(std::conditional_t<std::is_same_v<Base, btCollisionWorld::RayResultCallback>,
                                                btCollisionWorld::LocalRayResult, btCollisionWorld::LocalConvexResult>&,
                             bool) override {
        return 1;
    }
};

/// Keeps the nearest hit of one collider.
struct RayResult final : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;  // what hasHit looks at
        // A local normal needs only the object's rotation, as scale is already in the solid and
        // never in the object's transform.
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

// The sweep counterpart of RayResult. Its hasHit looks at whether the fraction fell below 1, so no
// object has to be recorded. The hit point is already in world space despite the name of Bullet's
// field.
struct SweepResult final : btCollisionWorld::ConvexResultCallback {
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        point = result.m_hitPointLocal;
        return m_closestHitFraction;
    }
};

// Collects by boxes alone, so the list may hold colliders that the solid misses; RunOverlap weeds
// them out. It appends, so the caller empties the list first.
struct BoxCollector final : btBroadphaseAabbCallback {
    QueryFilter filter;
    std::vector<PhysicsProxy*>* found = nullptr;

    bool process(const btBroadphaseProxy* proxy) override {
        if (filter.Accepts(proxy))
            found->push_back(ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
        // True asks for the walk to go on; every box is wanted.
        return true;
    }
};

// Orders by creation, so that results do not depend on how the broadphase's tree happens to be
// laid out.
bool ByKey(const PhysicsProxy* a, const PhysicsProxy* b) {
    return a->key < b->key;
}

/// Bullet keeps pools of contact manifolds and collision algorithms, 4096 of each by default: 3.6 MB for a game
/// whose colliders touch a few at a time. Past its pool Bullet takes from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    constexpr int kPooledPairs = 256;
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return sizes;
}

}  // namespace

/// Bullet's collision world and the solvers that the overlap tests share.
struct PhysicsBackend {
    // The order of these members matters: the dispatcher and the world keep pointers to the ones
    // above them. Destruction runs in reverse, so the world goes before the dispatcher, broadphase
    // and configuration that it uses.
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    PairFilter filter;
};

/// The solid of one query, made on the stack so that queries allocate nothing.
struct PhysicsWorld::CastShape {
    // Read only by RunCast, to tell a ray from a sweep. Which solid gets built follows from
    // boxHalfExtents and between.
    Cast kind = Cast::Ray;
    glm::vec3 center{0};
    glm::quat rotation{1, 0, 0, 0};
    float radius = 0;
    float between = 0;  // capsule: cap centre to cap centre
    std::optional<glm::vec3> boxHalfExtents;

    static CastShape Ray(const glm::vec3& origin) { return {Cast::Ray, origin, {1, 0, 0, 0}, kRayProbeRadius, 0, {}}; }
    static CastShape Sphere(const glm::vec3& center, float radius) {
        return {Cast::Sphere, center, {1, 0, 0, 0}, radius, 0, {}};
    }
    // The two points are cap centres. From (0, 0, 0) to (0, 0, 2) with radius 0.5 the centre is
    // (0, 0, 1), between is 2 and the whole solid is 3 long.
    static CastShape Capsule(const glm::vec3& point1, const glm::vec3& point2, float radius) {
        const glm::vec3 axis = point2 - point1;
        const float length = glm::length(axis);
        CastShape shape{Cast::Capsule, (point1 + point2) * 0.5f, {1, 0, 0, 0}, radius, length, {}};
        // Turns Bullet's Y axis onto the segment. glm::rotation wants unit vectors, so a segment
        // too short to normalise keeps the identity; QuerySolid makes a ball of it, which has no
        // direction.
        if (length > kSmallest) shape.rotation = glm::rotation(glm::vec3(0, 1, 0), axis / length);
        return shape;
    }
    // Keeps NaN and infinity away from Bullet. A radius of 0 passes, since QuerySolid raises it to
    // kSmallest.
    bool Valid() const {
        return Vectors::IsFinite(center) && std::isfinite(radius) && radius >= 0 && std::isfinite(between);
    }
};

namespace {

/// The Bullet solid of a query, built in place.
class QuerySolid {
public:
    // Fills exactly one of the three optionals. A box takes precedence over radius and between,
    // and a capsule without a usable segment becomes a sphere.
    explicit QuerySolid(const glm::vec3* boxHalfExtents, float radius, float between) {
        if (boxHalfExtents) {
            const glm::vec3 half = glm::max(*boxHalfExtents, glm::vec3(kSmallest));
            m_Box.emplace(ToBullet(half));
            // The same margin rule as in MakeShape, so a box query and a box collider are rounded
            // alike.
            m_Box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
            m_Shape = &*m_Box;
        } else if (between > kSmallest) {
            m_Capsule.emplace(std::max(radius, kSmallest), between);
            m_Shape = &*m_Capsule;
        } else {
            m_Sphere.emplace(std::max(radius, kSmallest));
            m_Shape = &*m_Sphere;
        }
    }
    btConvexShape& Get() { return *m_Shape; }

private:
    std::optional<btBoxShape> m_Box;
    std::optional<btCapsuleShape> m_Capsule;
    std::optional<btSphereShape> m_Sphere;
    // Points into one of the optionals above, so a copy of this object would still point into the
    // original. Use it where it was made.
    btConvexShape* m_Shape = nullptr;
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : m_World(world), m_Backend(std::make_unique<PhysicsBackend>()) {
    // Until told otherwise, every layer collides with every other.
    m_LayerMatrix.fill(kAllLayers);
    // The filter reads the matrix in place, so it holds a pointer into this PhysicsWorld.
    m_Backend->filter.layers = &m_LayerMatrix;
    m_Backend->world.getPairCache()->setOverlapFilterCallback(&m_Backend->filter);
    // Detection then refreshes the boxes of active objects only. Plain colliders are inactive, so
    // their boxes follow a move only because SyncProxy updates them.
    m_Backend->world.setForceUpdateAllAabbs(false);
}

// Objects leave the Bullet world before their memory goes, as Bullet holds plain pointers to them.
// Clearing m_Proxy lets a collider that outlives the physics call Remove or ShapeChanged without
// effect.
PhysicsWorld::~PhysicsWorld() {
    for (PhysicsProxy* proxy : m_Proxies) {
        if (proxy->placed) m_Backend->world.removeCollisionObject(&proxy->object);
        proxy->collider->m_Proxy = nullptr;
        delete proxy;
    }
    for (PhysicsProxy* proxy : m_SpareProxies) delete proxy;
}

// Null when there is no current world.
PhysicsWorld* PhysicsWorld::Find() {
    World* world = World::Current();
    return world ? world->GetSystem<PhysicsWorld>() : nullptr;
}

// For callers that cannot go on without physics; Find is the one to use where its absence is
// normal.
PhysicsWorld& PhysicsWorld::Get() {
    PhysicsWorld* physics = Find();
    if (!physics) throw std::logic_error("the current world has no physics");
    return *physics;
}

// Writes both rows, which keeps the matrix symmetric: switching off layers 2 and 5 clears bit 5 of
// row 2 and bit 2 of row 5. Layers out of range are ignored.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
    const auto a = static_cast<size_t>(layerA);
    const auto b = static_cast<size_t>(layerB);
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    m_LayerMatrix[a] = collide ? (m_LayerMatrix[a] | bitB) : (m_LayerMatrix[a] & ~bitB);
    m_LayerMatrix[b] = collide ? (m_LayerMatrix[b] | bitA) : (m_LayerMatrix[b] & ~bitA);
    // The broadphase judged its pairs by the old matrix.
    for (PhysicsProxy* proxy : m_Proxies) Refilter(*proxy);
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (m_LayerMatrix[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.m_Proxy) return;
    // Track pieces switch their colliders on and off as they stream in and out: a proxy that left is reused.
    PhysicsProxy* proxy = nullptr;
    if (m_SpareProxies.empty()) {
        proxy = new PhysicsProxy();
    } else {
        proxy = m_SpareProxies.back();
        m_SpareProxies.pop_back();
    }
    proxy->collider = &collider;
    // The same handle generation breaks ties between hits in RunCast, so both orderings agree. The
    // touching pairs are also identified by it.
    proxy->key = collider.GetHandle().generation;
    // Must come before SyncProxy: that places the object in the broadphase, whose filter goes
    // through this pointer at once. A reused proxy has lost it, since Remove resets every field.
    proxy->object.setUserPointer(proxy);
    collider.m_Proxy = proxy;
    m_Proxies.push_back(proxy);
    // A full sync, so body, layer and trigger flag are known before the filter first judges the
    // proxy.
    SyncProxy(*proxy, true);
    // Records the version just synced, so the next light sync passes this collider by.
    m_Watches.push_back({&collider.GetTransform(), proxy, proxy->worldVersion});
}

void PhysicsWorld::Remove(Collider& collider) {
    PhysicsProxy* proxy = collider.m_Proxy;
    if (!proxy) return;
    // Touches that end because a collider left the world are told at the next step, to what is still active.
    for (auto it = m_Touching.begin(); it != m_Touching.end();) {
        // Erasing one by one leaves m_Touching sorted, as the set differences in FindTouches need
        // it.
        if (it->first == proxy->key || it->second == proxy->key) {
            m_Ended.push_back(*it);
            it = m_Touching.erase(it);
        } else {
            ++it;
        }
    }
    // Bullet must let go of the object before the proxy is reset below.
    if (proxy->placed) m_Backend->world.removeCollisionObject(&proxy->object);
    std::erase(m_Inside, proxy);
    std::erase(m_Proxies, proxy);
    std::erase_if(m_Watches, [proxy](const Watch& watch) { return watch.proxy == proxy; });
    collider.m_Proxy = nullptr;
    // Rebuilding in place puts every field back to its default and frees the solid, while the
    // allocation and address stay for the next Add.
    std::destroy_at(proxy);
    std::construct_at(proxy);
    m_SpareProxies.push_back(proxy);
}

// Only marks the proxy; the solid is rebuilt at the next sync, so several changes in a row cost
// one rebuild. A collider outside the world needs no mark, since a fresh proxy starts dirty.
void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (!collider.m_Proxy) return;
    collider.m_Proxy->shapeDirty = true;
    // Without this a light sync would return early when no transform has changed.
    m_ShapesDirty = true;
}

// Adding a body twice keeps one entry. The raised epoch makes each collider look for its body
// again at the next full sync, including those that have not moved.
void PhysicsWorld::AddBody(Rigidbody& body) {
    if (std::find(m_Bodies.begin(), m_Bodies.end(), &body) == m_Bodies.end()) m_Bodies.push_back(&body);
    ++m_BodyEpoch;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    std::erase(m_Bodies, &body);
    ++m_BodyEpoch;
    // Its colliders stop being carried at once, so nothing points at it after this.
    for (PhysicsProxy* proxy : m_Proxies) {
        if (proxy->body == &body) {
            // With no body the collider becomes inactive, and Refilter drops the pairs it had as
            // part of one. The raised epoch lets the next full sync look for another body.
            proxy->body = nullptr;
            Refilter(*proxy);
        }
    }
}

// No epoch here: proxies never refer to a 2D body, which this class only steps.
void PhysicsWorld::AddBody2D(Rigidbody2D& body) {
    if (std::find(m_Bodies2D.begin(), m_Bodies2D.end(), &body) == m_Bodies2D.end()) m_Bodies2D.push_back(&body);
}

void PhysicsWorld::RemoveBody2D(Rigidbody2D& body) {
    std::erase(m_Bodies2D, &body);
}

// A light sync serves queries and follows moved or reshaped colliders. Only a full one also
// rereads body, layer and trigger flag of a placed proxy, so the step uses that.
void PhysicsWorld::Sync(bool full) {
    // The usual case for queries between steps: no transform has changed since the last sync, so
    // not even the list is walked.
    if (!full && !m_ShapesDirty && Transform::ChangeCount() == m_SyncedChanges) return;
    // Most colliders stand still: one look at each transform, from a list kept tight for the cache.
    for (Watch& watch : m_Watches) {
        const uint32_t version = watch.transform->GetWorldVersion();
        // A dirty shape somewhere sends every proxy through SyncProxy, which does nothing for
        // those that neither moved nor changed shape.
        if (full || m_ShapesDirty || version != watch.version) {
            SyncProxy(*watch.proxy, full);
            watch.version = watch.proxy->worldVersion;
        }
    }
    m_SyncedChanges = Transform::ChangeCount();
    m_ShapesDirty = false;
}

void PhysicsWorld::SyncProxy(PhysicsProxy& proxy, bool full) {
    Collider& collider = *proxy.collider;
    const Transform& transform = collider.GetTransform();
    const uint32_t version = transform.GetWorldVersion();
    // An unplaced proxy counts as moved, so it gets a pose before it enters the world.
    const bool moved = version != proxy.worldVersion || !proxy.placed;
    const bool reshaped = proxy.shapeDirty;

    if (moved || reshaped) {
        const ColliderShape shape = collider.GetShape();
        const glm::vec3 scale = transform.GetLossyScale();
        // Moving is common and rebuilding costs an allocation, so the solid is replaced only when
        // its shape or scale differs or it was marked dirty.
        if (!proxy.shape || proxy.shapeDirty || scale != proxy.builtScale || !SameShape(shape, proxy.builtShape)) {
            std::unique_ptr<btConvexShape> made = MakeShape(shape, scale);
            // The object is pointed at the new solid before the assignment below destroys the old
            // one, so it never refers to a dead shape.
            proxy.object.setCollisionShape(made.get());
            proxy.shape = std::move(made);
            proxy.builtShape = shape;
            proxy.builtScale = scale;
        }
        proxy.shapeDirty = false;
        proxy.worldVersion = version;
        // The object sits at the collider's centre, not at the transform's origin. TransformPoint
        // carries the offset through the whole transform.
        proxy.object.setWorldTransform(
            ToBullet(transform.TransformPoint(collider.GetCenter()), transform.GetRotation()));
    }

    bool refilter = !proxy.placed;
    if (full || refilter) {
        // The body is looked up again only after a move or a change in the set of bodies. Layer
        // and trigger flag can change without either, so they are compared at each full sync.
        if (moved || proxy.bodyEpoch != m_BodyEpoch) {
            Rigidbody* body = collider.GetAttachedRigidbody();
            proxy.bodyEpoch = m_BodyEpoch;
            refilter |= body != proxy.body;
            proxy.body = body;
        }
        const int layer = collider.GetSceneObject().GetLayer();
        refilter |= layer != proxy.layer || collider.IsTrigger() != proxy.trigger;
        proxy.layer = layer;
        proxy.trigger = collider.IsTrigger();
    }

    if (refilter) {
        // Entering the world again computes the box too, so the two branches exclude each other.
        Refilter(proxy);
    } else if ((moved || reshaped) && proxy.placed) {
        // Keeps the box right for queries between steps and for inactive objects, which Bullet
        // does not refresh itself.
        m_Backend->world.updateSingleAabb(&proxy.object);
    }
}

// Taking the object out throws away its pairs; putting it back makes the broadphase ask PairFilter
// about each box it overlaps. Solid, pose, body and layer must be set before this, as they are
// read here.
void PhysicsWorld::Refilter(PhysicsProxy& proxy) {
    btCollisionWorld& world = m_Backend->world;
    if (proxy.placed) world.removeCollisionObject(&proxy.object);
    // Only a body's colliders are active: Bullet never pairs two inactive objects.
    proxy.object.forceActivationState(proxy.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // The default group and mask play no part, since a filter callback is set.
    world.addCollisionObject(&proxy.object);
    proxy.placed = true;
}

// The order matters: bodies move first, the sync carries their colliders along, and only then are
// touches sought, so they belong to this step's positions. Both lists are walked directly, so a
// body's Step must not add or remove bodies.
void PhysicsWorld::PhysicsStep() {
    const float step = World::kPhysicsStep;
    for (Rigidbody* body : m_Bodies) body->Step(step, m_Gravity);
    for (Rigidbody2D* body : m_Bodies2D) body->Step(step, m_Gravity2D);
    Sync(true);
    FindTouches();
}

void PhysicsWorld::FindTouches() {
    m_Backend->world.performDiscreteCollisionDetection();
    btCollisionDispatcher& dispatcher = m_Backend->dispatcher;
    m_NowTouching.clear();
    // A manifold lives as long as the two boxes overlap, so its presence alone does not mean a
    // touch.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        PhysicsProxy* a = ProxyOf(manifold->getBody0());
        PhysicsProxy* b = ProxyOf(manifold->getBody1());
        if (!a || !b || !PairFilter::MayTouch(*a, *b, m_LayerMatrix)) continue;
        bool touching = false;
        glm::vec3 point(0.0f);
        for (int c = 0; c < manifold->getNumContacts() && !touching; ++c) {
            const btManifoldPoint& contact = manifold->getContactPoint(c);
            // Bullet also keeps contacts that are still a little apart, with a positive distance;
            // only zero or penetration counts. The loop ends at the first such contact, whose
            // point is the one kept.
            touching = contact.getDistance() <= 0;
            // Halfway between the two surfaces: with heights 0 and -0.02 at the contact, the point
            // lies at -0.01.
            const btVector3 middle = (contact.getPositionWorldOnA() + contact.getPositionWorldOnB()) * 0.5f;
            point = glm::vec3(middle.x(), middle.y(), middle.z());
        }
        if (!touching) continue;
        // Bullet may name the two in either order; putting the older collider first lets the same
        // pair match from step to step.
        if (a->key > b->key) std::swap(a, b);
        m_NowTouching.push_back({a->key, b->key, Ref<Collider>(a->collider), Ref<Collider>(b->collider),
                                 !a->trigger && !b->trigger, point});
    }
    // std::set_difference needs both of its lists sorted, and the order also fixes the order of
    // the hooks.
    std::sort(m_NowTouching.begin(), m_NowTouching.end());

    // Ends first, then beginnings, each in a fixed order; the lists are settled before any hook runs, since a
    // hook may move, switch off or destroy colliders.
    std::vector<Pair> ended = std::move(m_Ended);
    // A moved-from vector may hold anything, so it is emptied explicitly. Colliders that leave
    // during the hooks below fill it again for the next step.
    m_Ended.clear();
    // If 1-2 and 1-3 touched before and 1-3 and 2-4 touch now, then 1-2 has ended and 2-4 has
    // begun; 1-3 goes on and is not told again.
    std::set_difference(m_Touching.begin(), m_Touching.end(), m_NowTouching.begin(), m_NowTouching.end(),
                        std::back_inserter(ended));
    std::vector<Pair> began;
    std::set_difference(m_NowTouching.begin(), m_NowTouching.end(), m_Touching.begin(), m_Touching.end(),
                        std::back_inserter(began));
    // Done before the hooks, because one that removes a collider makes Remove edit m_Touching. The
    // walked lists are local and stay as they are.
    std::swap(m_Touching, m_NowTouching);
    for (const Pair& pair : ended) Deliver(pair, false);
    for (const Pair& pair : began) Deliver(pair, true);
}

// Pairs with a trigger are told of both beginning and end. Solid pairs are told only of the
// beginning.
void PhysicsWorld::Deliver(const Pair& pair, bool enter) {
    if (pair.solid) {
        if (enter) DeliverCollision(pair);
        return;
    }
    auto tell = [&](const Ref<Collider>& own, const Ref<Collider>& other) {
        Collider* collider = own.Get();
        // An earlier hook of this very step may have destroyed the collider or switched it off, so
        // it is checked afresh here.
        if (!collider || !collider->GetSceneObject().IsActiveInHierarchy()) return;
        const Hook hook = enter ? Hook::TriggerEnter : Hook::TriggerExit;
        // The listeners are gathered first, since a hook may add or destroy components and upset a
        // walk over the live list. Each is then resolved again just before its call.
        std::vector<Ref<Component>> targets;
        for (const auto& component : collider->GetSceneObject().GetComponents()) {
            if (component->GetType().HasHook(hook)) targets.emplace_back(component.get());
        }
        for (const Ref<Component>& target : targets) {
            Component* component = target.Get();
            if (!component || !component->IsActiveAndEnabled()) continue;
            GuardedCall(*component, enter ? "OnTriggerEnter" : "OnTriggerExit", [&] {
                if (enter) {
                    component->OnTriggerEnter(other);
                } else {
                    component->OnTriggerExit(other);
                }
            });
        }
    };
    // Both sides hear of it, the older collider first. The other side is passed as a Ref, because
    // on exit it may be gone.
    tell(pair.a, pair.b);
    tell(pair.b, pair.a);
}

// Gathers and rechecks its listeners as Deliver does, for the same reasons.
void PhysicsWorld::DeliverCollision(const Pair& pair) {
    auto tell = [&](const Ref<Collider>& own, const Ref<Collider>& other) {
        Collider* collider = own.Get();
        if (!collider || !collider->GetSceneObject().IsActiveInHierarchy()) return;
        std::vector<Ref<Component>> targets;
        for (const auto& component : collider->GetSceneObject().GetComponents()) {
            if (component->GetType().HasHook(Hook::CollisionEnter)) targets.emplace_back(component.get());
        }
        // Built anew for each side: the point is the same, the collider named is the opposite one.
        const Collision collision{other, pair.point};
        for (const Ref<Component>& target : targets) {
            Component* component = target.Get();
            if (!component || !component->IsActiveAndEnabled()) continue;
            GuardedCall(*component, "OnCollisionEnter", [&] { component->OnCollisionEnter(collision); });
        }
    };
    tell(pair.a, pair.b);
    tell(pair.b, pair.a);
}

// Leaves its result in m_Inside, unsorted. It does not sync, so the caller must have done so.
size_t PhysicsWorld::RunOverlap(const CastShape& shape, uint32_t layerMask, QueryTriggers triggers) {
    // The colliders that the solid overlaps where it starts, by a GJK test of each one whose box it meets.
    m_Inside.clear();
    QuerySolid solid(shape.boxHalfExtents ? &*shape.boxHalfExtents : nullptr, shape.radius, shape.between);
    const btTransform at = ToBullet(shape.center, shape.rotation);
    btVector3 min, max;
    solid.Get().getAabb(at, min, max);
    BoxCollector collector;
    collector.filter = {layerMask, triggers};
    collector.found = &m_Inside;
    m_Backend->broadphase.aabbTest(min, max, collector);

    size_t kept = 0;
    for (PhysicsProxy* proxy : m_Inside) {
        // GJK on the two cores: they overlap when the cores meet or lie closer than the two margins.
        btGjkEpaSolver2::sResults result;
        const btTransform& other = proxy->object.getWorldTransform();
        // Returns false when the cores meet, which counts as an overlap. The vector between the
        // two centres is GJK's first guess.
        const bool apart = btGjkEpaSolver2::Distance(&solid.Get(), at, proxy->shape.get(), other,
                                                     other.getOrigin() - at.getOrigin(), result);
        // A sphere's core is a point and its margin is its radius: with radii 1 and 0.5 and
        // centres 1.4 apart, 1.4 is within 1.5 and the pair is kept.
        if (apart && result.distance > solid.Get().getMargin() + proxy->shape->getMargin()) continue;
        // Compacts in place; `kept` never passes the entry being read, so nothing unread is
        // overwritten.
        m_Inside[kept++] = proxy;
    }
    m_Inside.resize(kept);
    return kept;
}

// Fills m_Hits, nearest first, with at most one hit for each collider. The direction need not be a
// unit vector, and maxDistance may be infinite.
size_t PhysicsWorld::RunCast(const CastShape& shape, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                             QueryTriggers triggers, bool allHits) {
    m_Hits.clear();
    // Both lists are emptied, so a refused cast leaves no results of an earlier query behind.
    if (!shape.Valid() || !Vectors::IsFinite(direction) || std::isnan(maxDistance)) {
        m_Inside.clear();
        return 0;
    }
    Sync(false);
    if (maxDistance == std::numeric_limits<float>::infinity()) {
        // Unlimited: just past the farthest corner of all the colliders, so hit distances keep their precision.
        btVector3 min, max;
        m_Backend->broadphase.getBroadphaseAabb(min, max);
        // With all boxes within -100 to 100 on each axis and a ray from the origin, this is (100,
        // 100, 100), of length 173.2, and the cast becomes about 174.2 long.
        const glm::vec3 far = glm::max(glm::abs(ToGlm(min) - shape.center), glm::abs(ToGlm(max) - shape.center));
        maxDistance = glm::length(far) + shape.radius + shape.between + 1;
    }
    const float lengthSquared = glm::dot(direction, direction);
    // A direction too short to normalise becomes zero; the cast then goes nowhere and only what it
    // starts inside can be reported.
    const glm::vec3 unit = lengthSquared > kSmallDirection ? direction / std::sqrt(lengthSquared) : glm::vec3(0);
    // What the cast starts inside: all-hits casts report it at 0, first-hit casts pass over it.
    RunOverlap(shape, layerMask, triggers);
    if (allHits) {
        for (PhysicsProxy* proxy : m_Inside) m_Hits.push_back({Ref<Collider>(proxy->collider), shape.center, -unit, 0});
    }

    if (maxDistance > 0 && lengthSquared > kSmallDirection) {
        const glm::vec3 end = shape.center + unit * maxDistance;
        const btTransform from = ToBullet(shape.center, shape.rotation);
        const btTransform to = ToBullet(end, shape.rotation);
        m_Candidates.clear();
        // No box is passed because only OverlapBox sets one, and it never casts.
        QuerySolid solid(nullptr, shape.radius, shape.between);
        if (shape.kind == Cast::Ray) {
            Gatherer<btCollisionWorld::RayResultCallback> gather;
            gather.filter = {layerMask, triggers};
            gather.skip = &m_Inside;
            gather.found = &m_Candidates;
            gather.origin = shape.center;
            gather.travel = end - shape.center;
            m_Backend->world.rayTest(from.getOrigin(), to.getOrigin(), gather);
        } else {
            Gatherer<btCollisionWorld::ConvexResultCallback> gather;
            gather.filter = {layerMask, triggers};
            gather.skip = &m_Inside;
            gather.found = &m_Candidates;
            gather.origin = shape.center;
            gather.travel = end - shape.center;
            // Radius of a ball that holds the solid however it is turned: radius 0.5 and between 2
            // give 1.5. Boxes grown by this are entered no later than the solid can touch what is
            // in them.
            gather.reach = shape.radius + shape.between * 0.5f;
            m_Backend->world.convexSweepTest(&solid.Get(), from, to, gather);
        }
        std::sort(m_Candidates.begin(), m_Candidates.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second->key < b.second->key;
        });

        // Above any real fraction, so nothing is cut off before the first hit.
        float nearest = 2;  // as a fraction of the cast
        for (const auto& [entry, proxy] : m_Candidates) {
            // Sound because the candidates are sorted and none can be hit before its box is
            // entered. After a hit at 0.3, one entering at 0.25 is still tested, and one entering
            // at 0.35 ends the search.
            if (!allHits && entry > nearest) break;
            btCollisionObject& object = proxy->object;
            RaycastHit hit;
            if (shape.kind == Cast::Ray) {
                RayResult result;
                // Tests this one object directly, without the broadphase or needsCollision.
                btCollisionWorld::rayTestSingle(from, to, &object, object.getCollisionShape(),
                                                object.getWorldTransform(), result);
                if (!result.hasHit()) continue;
                hit.distance = result.m_closestHitFraction * maxDistance;
                hit.point = shape.center + unit * hit.distance;
                hit.normal = ToGlm(result.normal);
            } else {
                SweepResult result;
                btCollisionWorld::objectQuerySingle(&solid.Get(), from, to, &object, object.getCollisionShape(),
                                                    object.getWorldTransform(), result, 0);
                if (!result.hasHit()) continue;
                // How far the solid's centre travelled, not the distance to the contact point,
                // which lies on the surface.
                hit.distance = result.m_closestHitFraction * maxDistance;
                hit.point = ToGlm(result.point);
                hit.normal = ToGlm(result.normal);
            }
            nearest = std::min(nearest, hit.distance / maxDistance);
            const float length = glm::length(hit.normal);
            // A zero normal cannot be normalised, so it falls back to facing straight against the
            // cast.
            hit.normal = length > 0 ? hit.normal / length : -unit;
            if (glm::dot(hit.normal, unit) > 0) hit.normal = -hit.normal;  // always towards the cast
            hit.collider = Ref<Collider>(proxy->collider);
            m_Hits.push_back(hit);
        }
    }
    // Candidates were tested in order of box entry, which need not be the order of the hits
    // themselves. This sort also puts what the cast started inside, at distance 0, in front.
    std::sort(m_Hits.begin(), m_Hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider.GetHandle().generation < b.collider.GetHandle().generation;
    });
    return m_Hits.size();
}

// On a miss `hit` is left as it was.
bool PhysicsWorld::FirstHit(const CastShape& shape, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                            uint32_t layerMask, QueryTriggers triggers) {
    if (RunCast(shape, direction, maxDistance, layerMask, triggers, false) == 0) return false;
    hit = m_Hits.front();
    return true;
}

size_t PhysicsWorld::AllHits(const CastShape& shape, const glm::vec3& direction, float maxDistance,
                             std::vector<RaycastHit>& hits, uint32_t layerMask, QueryTriggers triggers) {
    const size_t count = RunCast(shape, direction, maxDistance, layerMask, triggers, true);
    // Copied and not swapped, so m_Hits keeps its storage for the next cast.
    hits.assign(m_Hits.begin(), m_Hits.end());
    return count;
}

size_t PhysicsWorld::Overlaps(const CastShape& shape, std::vector<Collider*>& colliders, uint32_t layerMask,
                              QueryTriggers triggers) {
    // Emptied before the check, so an invalid solid gives an empty list and not an old one.
    colliders.clear();
    if (!shape.Valid()) return 0;
    Sync(false);
    RunOverlap(shape, layerMask, triggers);
    // The broadphase yields colliders in tree order; sorting gives callers a repeatable one. They
    // receive plain pointers, good only while the colliders live.
    std::sort(m_Inside.begin(), m_Inside.end(), ByKey);
    for (PhysicsProxy* proxy : m_Inside) colliders.push_back(proxy->collider);
    return colliders.size();
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, QueryTriggers triggers) {
    return FirstHit(CastShape::Ray(origin), direction, maxDistance, hit, layerMask, triggers);
}

size_t PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                std::vector<RaycastHit>& hits, uint32_t layerMask, QueryTriggers triggers) {
    return AllHits(CastShape::Ray(origin), direction, maxDistance, hits, layerMask, triggers);
}

// A collider that the sphere already overlaps at the origin is passed over, so a hit lies further
// along the path. SphereCastAll reports it at distance 0.
bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                              RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers) {
    return FirstHit(CastShape::Sphere(origin, radius), direction, maxDistance, hit, layerMask, triggers);
}

size_t PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                                   std::vector<RaycastHit>& hits, uint32_t layerMask, QueryTriggers triggers) {
    return AllHits(CastShape::Sphere(origin, radius), direction, maxDistance, hits, layerMask, triggers);
}

// point1 and point2 are the centres of the caps: 1 apart with radius 0.5, the capsule is 2 long
// from tip to tip.
bool PhysicsWorld::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                               const glm::vec3& direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                               QueryTriggers triggers) {
    return FirstHit(CastShape::Capsule(point1, point2, radius), direction, maxDistance, hit, layerMask, triggers);
}

size_t PhysicsWorld::CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                    const glm::vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                                    uint32_t layerMask, QueryTriggers triggers) {
    return AllHits(CastShape::Capsule(point1, point2, radius), direction, maxDistance, hits, layerMask, triggers);
}

size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& colliders,
                                   uint32_t layerMask, QueryTriggers triggers) {
    return Overlaps(CastShape::Sphere(center, radius), colliders, layerMask, triggers);
}

size_t PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                std::vector<Collider*>& colliders, uint32_t layerMask, QueryTriggers triggers) {
    // Starts as a sphere of radius 0 so that Valid passes; the half extents set below make
    // QuerySolid build a box and ignore the radius.
    CastShape shape = CastShape::Sphere(center, 0);
    shape.rotation = rotation;
    shape.boxHalfExtents = halfExtents;
    return Overlaps(shape, colliders, layerMask, triggers);
}

size_t PhysicsWorld::OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                    std::vector<Collider*>& colliders, uint32_t layerMask, QueryTriggers triggers) {
    return Overlaps(CastShape::Capsule(point1, point2, radius), colliders, layerMask, triggers);
}

}  // namespace engine
