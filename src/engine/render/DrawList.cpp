/*
 * Collects one camera's draw items and turns them into a sorted list of instanced batches. The
 * order of calls is Reset, an Add for each item, then one Finish, which appends to the batches and
 * the triangle count and so relies on Reset having emptied them.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

constexpr int kQueueBits = 12;
constexpr uint64_t kMaxQueue = (1u << kQueueBits) - 1;
constexpr float kDepthStep = 0.25f;  // metres per step of the front-to-back part of the key
constexpr uint64_t kMaxDepthSteps = 0xffff;

}  // namespace

void DrawList::Reset() {
    m_Items.clear();
    m_Order.clear();
    m_Batches.clear();
    m_Instances.clear();
    m_View.passes.clear();
    m_Triangles = 0;
}

// Opaque keys hold, from the top bit down, 12 bits of queue, 16 of material, 16 of mesh, 4 of
// submesh and 16 of depth steps; a depth of 3.1 is step 12. Ids that collide in their low 16 bits
// only cost batching, because Finish compares the pointers.
uint64_t DrawList::SortKey(const DrawItem& item, int queue) {
    const uint64_t queueBits = std::min<uint64_t>(static_cast<uint64_t>(std::max(queue, 0)), kMaxQueue) << 52;
    if (queue > kSortBackToFrontAbove) {
        // Farther first: invert the bits of the (non-negative) distance.
        const uint32_t depthBits = std::bit_cast<uint32_t>(std::max(item.depth, 0.0f));
        return queueBits | (static_cast<uint64_t>(~depthBits) << 20);
    }
    const uint64_t material = item.material->GetId() & 0xffff;
    const uint64_t mesh = (item.skin ? 0xffff : item.mesh->GetId()) & 0xffff;
    const uint64_t subMesh = std::min<uint64_t>(item.subMesh, 15);
    const uint64_t depth =
        std::min<uint64_t>(static_cast<uint64_t>(std::max(item.depth, 0.0f) / kDepthStep), kMaxDepthSteps);
    return queueBits | material << 36 | mesh << 20 | subMesh << 16 | depth;
}

void DrawList::Add(const DrawItem& item, int queue) {
    m_Order.emplace_back(SortKey(item, queue), static_cast<uint32_t>(m_Items.size()));
    m_Items.push_back(item);
}

void DrawList::Finish() {
    // Equal keys fall back to the item index, so ties keep the order of Add.
    std::sort(m_Order.begin(), m_Order.end());
    m_Instances.resize(m_Items.size());
    for (size_t i = 0; i < m_Order.size(); ++i) {
        const DrawItem& item = m_Items[m_Order[i].second];
        m_Instances[i] = item.model;
        m_Triangles += static_cast<int64_t>(item.mesh->GetTriangleCount(item.subMesh));
        // Only neighbours merge, which preserves blending order: sorted items A, A, B, A become
        // batches of 2, 1 and 1.
        if (!m_Batches.empty()) {
            DrawBatch& last = m_Batches.back();
            const DrawItem& head = m_Items[m_Order[last.first].second];
            const bool same = head.mesh == item.mesh && head.subMesh == item.subMesh &&
                              head.material == item.material && !head.skin && !item.skin;
            if (same) {
                ++last.count;
                continue;
            }
        }
        m_Batches.push_back({static_cast<uint32_t>(i), 1});
    }
}

}  // namespace engine
