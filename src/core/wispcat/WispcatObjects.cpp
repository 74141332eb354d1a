/*
 * Lists the assets and components that the scene uses, sorted into kinds, in a browser window.
 * Init_Objects opens the window and calls CollectObjects, which walks the scene's components and
 * hands what they hold to an ObjectCollector that fills m_Objects. Draw_Objects then shows either
 * the choice of kinds or the entries of the chosen kind, with buttons to collect again or to sort.
 * The lists are a snapshot that holds assets weakly, so names are worked out at each draw and an
 * entry may outlive its asset.
 */
#include <algorithm>
#include <set>

#include "core/wispcat/Wispcat.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"

namespace game {

// The values double as indexes into m_Objects, and _MAX is the number of lists, so a new kind
// belongs before _MAX. Draw_Objects shows the names through EnumToString, which needs the kind
// described here too.
DESCRIBE_ENUM(Wispcat::eObjectTypes, AnimationClip, AudioClip, Camera, Font, Material, Mesh, MeshCollider,
              RenderTexture, Shader, Sprite, Texture, _MAX);

namespace {
using engine::DebugGui;
using Kind = Wispcat::eObjectTypes;

constexpr float kRowHeight = 40;
constexpr float kPadding = 8;

/// The engine keeps no list of loaded assets: they are found through what the scene holds, each once.
class ObjectCollector {
public:
    explicit ObjectCollector(std::array<std::vector<Wispcat::ObjectEntry>, static_cast<size_t>(Kind::_MAX)>& lists)
        : m_Lists(lists) {
        for (auto& list : m_Lists) list.clear();
    }

    // One set of addresses serves all kinds, so an asset is listed under the first kind it is
    // handed in with. A render texture that is both a camera's target and a material's texture
    // appears once. Null, as from a source without a clip, is dropped.
    void Asset(Kind kind, const std::shared_ptr<const engine::Resource>& asset) {
        if (!asset || !m_Seen.insert(asset.get()).second) return;
        m_Lists[static_cast<size_t>(kind)].push_back({asset, {}, std::nullopt});
    }
    void Component(Kind kind, engine::Component& component) {
        m_Lists[static_cast<size_t>(kind)].push_back({{}, engine::Ref<engine::Component>(&component), std::nullopt});
    }
    // A shader arrives as a plain reference, with no shared pointer to lock later, so its entry
    // carries a name instead of a link.
    void Shader(const engine::Shader& shader) {
        if (!m_Seen.insert(&shader).second) return;
        m_Lists[static_cast<size_t>(Kind::Shader)].push_back({{}, {}, shader.GetName()});
    }
    void Material(const std::shared_ptr<engine::Material>& material) {
        if (!material) return;
        // A material seen before still offers its shader and texture again; each has its own check
        // against m_Seen, so the repeats drop out there.
        Asset(Kind::Material, material);
        Shader(material->GetShader());
        if (std::shared_ptr<engine::Texture> texture = material->GetMainTexture()) {
            const bool rendered = std::dynamic_pointer_cast<engine::RenderTexture>(texture) != nullptr;
            Asset(rendered ? Kind::RenderTexture : Kind::Texture, texture);
        }
    }

private:
    std::array<std::vector<Wispcat::ObjectEntry>, static_cast<size_t>(Kind::_MAX)>& m_Lists;
    std::set<const void*> m_Seen;
};

template <class T>
std::vector<T*> AllOf(const engine::World& world) {
    std::vector<T*> found;
    world.FindComponents(found, true);
    return found;
}

/// The name, "?NAME?" when it is empty.
std::string NameOr(std::string_view name) {
    return name.empty() ? std::string("?NAME?") : std::string(name);
}
}  // namespace

void Wispcat::CollectObjects() {
    // Constructing the collector empties the lists and starts with no seen addresses. Calling this
    // again therefore rebuilds the lists instead of adding to them, and undoes an earlier sort.
    ObjectCollector collect(m_Objects);
    const engine::World& world = engine::World::Get();
    for (engine::Animation* animation : AllOf<engine::Animation>(world)) {
        collect.Asset(Kind::AnimationClip, animation->GetClip());
    }
    for (engine::AudioSource* source : AllOf<engine::AudioSource>(world)) {
        collect.Asset(Kind::AudioClip, source->GetClip());
    }
    for (engine::Camera* camera : AllOf<engine::Camera>(world)) {
        collect.Component(Kind::Camera, *camera);
        collect.Asset(Kind::RenderTexture, camera->GetTargetTexture());
    }
    for (engine::Label* label : AllOf<engine::Label>(world)) collect.Asset(Kind::Font, label->GetFont());
    for (engine::Renderer* renderer : AllOf<engine::Renderer>(world)) {
        for (const std::shared_ptr<engine::Material>& material : renderer->GetSharedMaterials()) {
            collect.Material(material);
        }
    }
    for (engine::MeshFilter* filter : AllOf<engine::MeshFilter>(world)) {
        collect.Asset(Kind::Mesh, filter->GetSharedMesh());
    }
    for (engine::SkinnedMeshRenderer* skin : AllOf<engine::SkinnedMeshRenderer>(world)) {
        collect.Asset(Kind::Mesh, skin->GetSharedMesh());
    }
    for (engine::Sprite* sprite : AllOf<engine::Sprite>(world)) collect.Component(Kind::Sprite, *sprite);
}

std::string Wispcat::ObjectDisplayName(const ObjectEntry& object) {
    if (object.shader) return NameOr(*object.shader);
    if (const engine::Component* component = object.component.Get()) {
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(component)) {
            return fmt::format("{} - {}x{}", NameOr(sprite->GetName()), sprite->GetWidth(), sprite->GetHeight());
        }
        return NameOr(component->GetName());
    }
    const std::shared_ptr<const engine::Resource> asset = object.asset.lock();
    // An entry whose component is gone also ends up here, as it never had an asset to lock.
    if (!asset) return "NULL";
    const engine::Resource& resource = *asset;
    // typeid matches the exact class, which makes the static_cast valid. An object of a derived
    // class falls through to the tests below and may end up shown by its path.
    if (typeid(resource) == typeid(engine::AudioClip)) {
        const auto& clip = static_cast<const engine::AudioClip&>(resource);
        return fmt::format("{} - {}", NameOr(clip.GetName()), clip.GetLength());
    }
    if (typeid(resource) == typeid(engine::AnimationClip)) {
        const auto& clip = static_cast<const engine::AnimationClip&>(resource);
        return fmt::format("{} - {}", NameOr(clip.GetName()), clip.GetLength());
    }
    if (typeid(resource) == typeid(engine::Mesh)) {
        constexpr size_t kIndicesPerTriangle = 3;
        const auto& mesh = static_cast<const engine::Mesh&>(resource);
        // The figure is the number of indices, not of triangles: 12 triangles show as 36.
        return fmt::format("{} - {}", NameOr(mesh.GetName()), mesh.GetTriangleCount() * kIndicesPerTriangle);
    }
    if (typeid(resource) == typeid(engine::Texture) || typeid(resource) == typeid(engine::RenderTexture)) {
        const auto& texture = static_cast<const engine::Texture&>(resource);
        return fmt::format("{} - {}x{}", NameOr(texture.GetName()), texture.GetWidth(), texture.GetHeight());
    }
    if (const auto* material = dynamic_cast<const engine::Material*>(&resource)) return NameOr(material->GetName());
    return NameOr(resource.Path());
}

void Wispcat::SortObjects() {
    std::vector<ObjectEntry>& list = m_Objects[static_cast<size_t>(m_ObjectType)];
    if (m_ObjectType == eObjectTypes::Texture) {
        const auto pixels = [](const ObjectEntry& entry) -> int64_t {
            const auto texture = std::dynamic_pointer_cast<const engine::Texture>(entry.asset.lock());
            // The width is widened before the product, since 65536 x 65536 is 4294967296 and does
            // not fit 32 bits. A texture that is gone counts as 0 and sinks to the end of the
            // descending order.
            return texture ? int64_t{texture->GetWidth()} * texture->GetHeight() : 0;
        };
        std::ranges::stable_sort(list, std::greater<>(), pixels);
        return;
    }
    // Compares the displayed text character by character, numbers included, so "a - 100x10" comes
    // before "a - 20x10". Entries with equal text keep their order.
    std::ranges::stable_sort(list, std::less<>(), [](const ObjectEntry& entry) { return ObjectDisplayName(entry); });
}

void Wispcat::Init_Objects() {
    constexpr float kShare = 0.75f;
    engine::Rect rect = m_WindowRect;
    rect.width = static_cast<float>(m_ScreenWidth) * kShare;
    rect.height = static_cast<float>(m_ScreenHeight) * kShare;
    OpenWindow(&Wispcat::Draw_Objects, {}, rect);
    m_ObjectType = eObjectTypes::AnimationClip;
    m_ChoosingObjectType = false;
    CollectObjects();
}

void Wispcat::Draw_Objects() {
    if (DrawTitleBar(&Wispcat::Init_Menu)) return;
    const float width = m_WindowRect.width - 2 * kPadding;
    const auto count = [this](eObjectTypes kind) { return m_Objects[static_cast<size_t>(kind)].size(); };
    if (DebugGui::Button(fmt::format("Type:{} ({})", engine::EnumToString(m_ObjectType), count(m_ObjectType)),
                         {width, kRowHeight})) {
        m_ChoosingObjectType = !m_ChoosingObjectType;
    }
    if (m_ChoosingObjectType) {
        const glm::vec2 cursor = DebugGui::GetCursor();
        const float indent = m_WindowRect.width / 3;
        DebugGui::SetCursor({indent, cursor.y});
        DebugGui::BeginScrollArea("kinds", {width - indent, m_WindowRect.height - cursor.y - kPadding}, &m_Scroll);
        for (int i = 0; i < static_cast<int>(eObjectTypes::_MAX); ++i) {
            const auto kind = static_cast<eObjectTypes>(i);
            if (DebugGui::Button(fmt::format("{} ({})", engine::EnumToString(kind), count(kind)), {0, kRowHeight})) {
                m_ObjectType = kind;
                m_ChoosingObjectType = false;
                // Both scroll areas share m_Scroll, so without this the offset in the list of
                // kinds would carry over into the chosen list.
                m_Scroll = glm::vec2(0);
            }
        }
        DebugGui::EndScrollArea();
        // The choice of kinds takes the place of the entries, so Refresh and Sort are out of reach
        // while it is open.
        return;
    }
    if (DebugGui::Button("Refresh", {0, kRowHeight})) CollectObjects();
    DebugGui::SameLine();
    if (DebugGui::Button("Sort", {0, kRowHeight})) SortObjects();
    const glm::vec2 cursor = DebugGui::GetCursor();
    DebugGui::BeginScrollArea("objects", {width, m_WindowRect.height - cursor.y - kPadding}, &m_Scroll);
    for (const ObjectEntry& entry : m_Objects[static_cast<size_t>(m_ObjectType)]) {
        DebugGui::Label(ObjectDisplayName(entry));
    }
    DebugGui::EndScrollArea();
}

}  // namespace game
