#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/resources/ResourceManContext.h"
#include "track/layer/TrackLayer.h"
#include "track/node/TrackNode.h"
#include "track/node/TrackNodePool.h"
#include "track/piece/DynamicTrack.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackPieceFixture.h"
#include "trackobjects/ITrackObjectData.h"

namespace test {

/// Track-object data with one model path, on a named spline.
class FakeTrackObject : public engine::Component, public game::ITrackObjectData {
    DESCRIBED(FakeTrackObject);

public:
    uint32_t m_Configs = game::kNewObjectConfigs;
    game::DecorationLevelFlags m_Quality = static_cast<game::DecorationLevelFlags>(63);
    std::string m_Spline = "Align";
    std::string m_Model = "Models/Rock";
    std::string m_Group;
    float m_Distance = 0;
    float m_RangeMin = 0;
    float m_RangeMax = 0;
    int m_Mirrored = 0;

    engine::SceneObject& GetDataObject() const override { return GetSceneObject(); }
    uint32_t& activeConfigs() override { return m_Configs; }
    game::DecorationLevelFlags& activeQualityFlags() override { return m_Quality; }
    const std::string& splineName() const override { return m_Spline; }
    float layerSplineDist() const override { return m_Distance; }
    const std::string& contiguousGroup() const override { return m_Group; }
    float poolingRangeMin() const override { return m_RangeMin; }
    float poolingRangeMax() const override { return m_RangeMax; }
    void AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float) override {
        if (int32_t* count = counts.Find(m_Model)) {
            ++*count;
        } else {
            counts.Add(m_Model, 1);
        }
    }
    std::string_view ViewType() const override { return "FakeView"; }
    void MirrorAboutSpline() override { ++m_Mirrored; }
};

/// A static piece with settable reference, categories and length.
class TestPiece : public game::TrackBase {
    DESCRIBED(TestPiece);

public:
    void Set(game::TrackRefBase* reference, game::TrackCategory kinds, float length) {
        m_RefTrack = engine::Ref<game::TrackRefBase>(reference);
        categories = kinds;
        m_LocalBounds = engine::Bounds(glm::vec3(0, 0, length / 2), glm::vec3(6, 1, length));
    }
};

/// A dynamic piece with settable reference, categories and path.
class TestDynamicPiece : public game::DynamicTrack {
    DESCRIBED(TestDynamicPiece);

public:
    void Set(game::TrackRefBase* reference, game::TrackCategory kinds, float pathLength);
};

/// A layer template on `reference` with these configurations (name, min, max, mirrorable).
game::TrackLayer& MakeLayer(game::TrackRefBase* reference, const std::vector<game::TrackLayerConfiguration>& configs,
                            std::string_view name = "Layer");
/// An object below the layer's "Track Objects".
FakeTrackObject& AddObject(game::TrackLayer& layer, uint32_t configs, std::string_view spline = "Align",
                           std::string_view model = "Models/Rock");
game::TrackLayerConfiguration Config(std::string name, float minSpeed, float maxSpeed, bool mirrorable = false,
                                     bool ignore = false);

/// A pool holding one idle node with a piece on `reference`.
template <class Piece = TestPiece>
game::TrackNodePool& MakePool(game::TrackRefBase* reference, game::TrackCategory kinds, float length,
                              std::string_view name = "Pool") {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
    game::TrackNodePool& pool = *object->AddComponent<game::TrackNodePool>();
    engine::Ref<engine::SceneObject> nodeObject = engine::SceneObject::Create("Node", object);
    game::TrackNode& node = *nodeObject->AddComponent<game::TrackNode>();
    engine::Ref<engine::SceneObject> pieceObject = engine::SceneObject::Create("Piece", nodeObject);
    Piece& piece = *pieceObject->AddComponent<Piece>();
    piece.Set(reference, kinds, length);
    node.trackInstance = engine::Ref<game::TrackBase>(&piece);
    pool.trackTemplate = engine::Ref<game::TrackBase>(&piece);
    pool.available.push_back(engine::Ref<game::TrackNode>(&node));
    pool.approxTrackLength = length;
    return pool;
}

/// A straight reference geometry of the given kind that passes its own set-up checks, so that layers accept it.
template <class Reference = game::TrackRefBase>
Reference& MakeReference(std::string_view name = "Ref") {
    Reference& reference = MakeStraightRef<Reference>({.name = std::string(name)});
    // A dynamic reference's alignment must be more detailed than its two ends.
    game::TrackRefSpline& alignment = *reference.inputs[0]->GetAlignment();
    alignment.AddControlPoint(alignment.GetFirstControlPoint(), true);
    return reference;
}

/// A context holding these theme names.
std::unique_ptr<game::ResourceMan::Context> MakeContext(std::vector<std::string> themes);

}  // namespace test
