/*
 * Builds the scene objects and plain values that track tests start from. A test makes a layer on a
 * reference, hangs fake objects below it, and gives it speed configurations; contexts are built
 * separately from theme names. The dynamic piece is set up here because its path has to be a real
 * spline.
 */
#include "track/TrackTestSupport.h"

#include "spline/SplineTestSupport.h"
#include "track/piece/DynamicTrackSpline.h"

namespace test {

// Names all nine data members of the class. The two piece types below add none of their own, so
// their lists are empty.
DESCRIBE(FakeTrackObject, engine::Component) {
    FIELD(m_Configs);
    FIELD(m_Quality);
    FIELD(m_Spline);
    FIELD(m_Model);
    FIELD(m_Group);
    FIELD(m_Distance);
    FIELD(m_RangeMin);
    FIELD(m_RangeMax);
    FIELD(m_Mirrored);
}
DESCRIBE(TestPiece, game::TrackBase) {}
DESCRIBE(TestDynamicPiece, game::DynamicTrack) {}

void TestDynamicPiece::Set(game::TrackRefBase* reference, game::TrackCategory kinds, float pathLength) {
    m_RefTrack = engine::Ref<game::TrackRefBase>(reference);
    categories = kinds;
    game::DynamicTrackSpline& path = MakeSpline<game::DynamicTrackSpline>({{0, 0, 0}, {0, 0, pathLength}}, 1, "Path");
    // The path is refreshed before the piece refers to it. It runs straight along z, so a
    // pathLength of 40 ends at (0, 0, 40).
    path.RefreshImmediately();
    dynamicPath = engine::Ref<game::DynamicTrackSpline>(&path);
}

game::TrackLayer& MakeLayer(game::TrackRefBase* reference, const std::vector<game::TrackLayerConfiguration>& configs,
                            std::string_view name) {
    game::TrackLayer& layer = *engine::SceneObject::Create(name)->AddComponent<game::TrackLayer>();
    layer.SetRefTrack(reference);
    layer.configurations = configs;
    return layer;
}

FakeTrackObject& AddObject(game::TrackLayer& layer, uint32_t configs, std::string_view spline, std::string_view model) {
    // Parented to the layer's track-objects node, not to the layer itself.
    engine::Ref<engine::SceneObject> parent(&layer.trackObjects().GetSceneObject());
    FakeTrackObject& object = *engine::SceneObject::Create("Object", parent)->AddComponent<FakeTrackObject>();
    // Quality, group, distance, range and mirror count keep their class defaults; callers change
    // them on the returned object.
    object.m_Configs = configs;
    object.m_Spline = spline;
    object.m_Model = model;
    return object;
}

game::TrackLayerConfiguration Config(std::string name, float minSpeed, float maxSpeed, bool mirrorable, bool ignore) {
    game::TrackLayerConfiguration config;
    config.name = std::move(name);
    config.minSpeed = minSpeed;
    config.maxSpeed = maxSpeed;
    config.mirrorable = mirrorable;
    config.ignore = ignore;
    return config;
}

std::unique_ptr<game::ResourceMan::Context> MakeContext(std::vector<std::string> themes) {
    auto context = std::make_unique<game::ResourceMan::Context>();
    // Joins the names with a plus between them: Core and Day become "Core+Day", and an empty list
    // leaves the string empty. This must read the themes before the next line moves them away.
    for (const auto& theme : themes) context->toString += (context->toString.empty() ? "" : "+") + theme;
    context->themeOrder = std::move(themes);
    context->CreateHashes();
    return context;
}

}  // namespace test
