#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Collider;
class Rigidbody;
class Rigidbody2D;
class Transform;
struct PhysicsProxy;
struct PhysicsBackend;

/// Whether a query meets trigger colliders.
enum class QueryTriggers : uint8_t { Collide, Ignore };

/// The colliders of a world on 32 layers: ray, sphere and capsule casts and overlap queries, trigger touches
/// between a body's colliders and the rest, and the ballistic step of bodies. Queries see every collider where
/// its transform is now, and allocate nothing once their result lists have grown.
class PhysicsWorld final : public WorldSystem {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    /// The physics of the current world; throws when it has none.
    static PhysicsWorld& Get();
    /// The same, or null.
    static PhysicsWorld* Find();

    // Casts. A direction need not be unit length; a zero one or a distance of 0 meets only what the shape starts
    // inside. The first-hit forms pass over colliders that the shape starts inside; the all-hits forms report
    // each of those at distance 0. All hits come nearest first, ties in the order the colliders were made.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    /// Fills `hits` (cleared first) and returns how many.
    size_t RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::vector<RaycastHit>& hits, uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    RaycastHit& hit, uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    size_t SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                         std::vector<RaycastHit>& hits, uint32_t layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Collide);
    /// A capsule whose cap centres are `point1` and `point2`.
    bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                     float maxDistance, RaycastHit& hit, uint32_t layerMask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Collide);
    size_t CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                          float maxDistance, std::vector<RaycastHit>& hits, uint32_t layerMask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::Collide);

    // Overlaps: every collider that the shape touches, in the order the colliders were made.
    size_t OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& colliders,
                         uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    size_t OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                      std::vector<Collider*>& colliders, uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
    size_t OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                          std::vector<Collider*>& colliders, uint32_t layerMask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::Collide);

    // Which layers touch each other for triggers. All pairs do at first. Queries use their own masks.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;

    /// Metres per second squared, for bodies.
    const glm::vec3& GetGravity() const { return m_Gravity; }
    void SetGravity(const glm::vec3& gravity) { m_Gravity = gravity; }
    /// For 2D bodies, before their own scale.
    const glm::vec2& GetGravity2D() const { return m_Gravity2D; }
    void SetGravity2D(const glm::vec2& gravity) { m_Gravity2D = gravity; }

    /// Colliders in the world now.
    size_t ColliderCount() const { return m_Proxies.size(); }

    void PhysicsStep() override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Rigidbody2D;

    struct Pair {
        uint64_t first;  // creation keys of the two colliders, the lower first
        uint64_t second;
        Ref<Collider> a;
        Ref<Collider> b;
        /// Neither side is a trigger: a collision, which is told only when it begins.
        bool solid = false;
        glm::vec3 point{0.0f};  // world space, where the contact began
        bool operator<(const Pair& other) const {
            return first != other.first ? first < other.first : second < other.second;
        }
    };
    struct Watch {
        const Transform* transform;
        PhysicsProxy* proxy;
        uint32_t version;  // of the transform when the proxy was last brought to it
    };
    enum class Cast : uint8_t { Ray, Sphere, Capsule };
    struct CastShape;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddBody2D(Rigidbody2D& body);
    void RemoveBody2D(Rigidbody2D& body);
    void ShapeChanged(Collider& collider);

    /// Brings every collider to its transform, shape and body; `full` also looks at layers and bodies.
    void Sync(bool full);
    void SyncProxy(PhysicsProxy& proxy, bool full);
    void Refilter(PhysicsProxy& proxy);

    size_t RunCast(const CastShape& shape, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                   QueryTriggers triggers, bool allHits);
    /// Finds what the shape starts inside, into m_Inside.
    size_t RunOverlap(const CastShape& shape, uint32_t layerMask, QueryTriggers triggers);
    bool FirstHit(const CastShape& shape, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                  uint32_t layerMask, QueryTriggers triggers);
    size_t AllHits(const CastShape& shape, const glm::vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                   uint32_t layerMask, QueryTriggers triggers);
    size_t Overlaps(const CastShape& shape, std::vector<Collider*>& colliders, uint32_t layerMask,
                    QueryTriggers triggers);

    void FindTouches();
    void Deliver(const Pair& pair, bool enter);
    void DeliverCollision(const Pair& pair);

    World& m_World;
    std::unique_ptr<PhysicsBackend> m_Backend;
    std::vector<PhysicsProxy*> m_Proxies;       // owned; in the order they joined
    std::vector<PhysicsProxy*> m_SpareProxies;  // owned; emptied, for the next collider that joins
    std::vector<Watch> m_Watches;
    std::vector<Rigidbody*> m_Bodies;
    std::vector<Rigidbody2D*> m_Bodies2D;
    std::array<uint32_t, kLayerCount> m_LayerMatrix;
    glm::vec3 m_Gravity{0, -9.81f, 0};
    glm::vec2 m_Gravity2D{0, -9.81f};
    uint64_t m_SyncedChanges = ~uint64_t{0};
    uint64_t m_BodyEpoch = 1;  // bumped when a body joins or leaves, so colliders look for theirs again
    bool m_ShapesDirty = false;

    std::vector<Pair> m_Touching;  // sorted
    std::vector<Pair> m_NowTouching;
    std::vector<Pair> m_Ended;  // touches whose collider left the world, told at the next step

    // Scratch of the queries, kept so that they allocate nothing once grown.
    std::vector<RaycastHit> m_Hits;
    std::vector<PhysicsProxy*> m_Inside;
    std::vector<std::pair<float, PhysicsProxy*>> m_Candidates;  // with where the cast enters their boxes
};

}  // namespace engine
