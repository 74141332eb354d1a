/*
 * Stores a material's values as a flat list of entries keyed by property id, each holding a vector
 * and a texture, and builds materials from JSON. Scalars, colours and vectors share the vector
 * slot, so setters and getters for all of them meet in one lookup. The main texture's scale and
 * offset and the render queue sit outside that list. The JSON reader fills a new material through
 * the same public setters that other code uses, and a static initialiser registers it with the
 * resource loader.
 */
#include "engine/render/Material.h"

#include <atomic>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

// The shader is held as a raw pointer that is not owned, so it must outlive the material. Null
// falls back to the default shader, which keeps GetShader's dereference valid.
Material::Material(const Shader* shader) : m_Shader(shader ? shader : &Shader::Default()), m_Id(NextId()) {}

// A copy is an asset of its own, loaded from no path, so the base starts empty.
Material::Material(const Material& other)  // NOLINT(bugprone-copy-constructor-init)
    : Resource(),
      m_Name(other.m_Name + " (Instance)"),
      m_Shader(other.m_Shader),
      m_Properties(other.m_Properties),
      m_MainScale(other.m_MainScale),
      m_MainOffset(other.m_MainOffset),
      m_RenderQueue(other.m_RenderQueue),
      m_Id(NextId()) {}

// The atomic counter lets materials be created on several threads without two drawing the same
// number. The first material gets 1, and copies draw a fresh number too.
uint32_t Material::NextId() {
    static std::atomic<uint32_t> next{1};
    return next++;
}

// Stored properties are kept when the shader changes, since they are keyed by id and not by
// shader.
void Material::SetShader(const Shader* shader) {
    m_Shader = shader ? shader : &Shader::Default();
}

// A linear scan over the entries. The pointer aims into the vector, so it holds only until the
// next push_back.
Material::Property* Material::FindProperty(PropertyId id) {
    for (Property& property : m_Properties) {
        if (property.id == id) return &property;
    }
    return nullptr;
}

const Material::Property* Material::FindProperty(PropertyId id) const {
    // Casting const away is sound here because the other overload modifies nothing, and its result
    // becomes const again on return.
    return const_cast<Material*>(this)->FindProperty(id);
}

// Overwrites in place, so an id never has two entries; a texture already stored under that id
// stays.
void Material::SetVector(PropertyId id, const glm::vec4& value) {
    if (Property* property = FindProperty(id)) {
        property->value = value;
    } else {
        m_Properties.push_back({id, value, nullptr});
    }
}

// A null texture still makes or keeps an entry, so HasProperty then answers true while GetTexture
// gives null.
void Material::SetTexture(PropertyId id, std::shared_ptr<Texture> texture) {
    if (Property* property = FindProperty(id)) {
        property->texture = std::move(texture);
    } else {
        m_Properties.push_back({id, glm::vec4(0), std::move(texture)});
    }
}

glm::vec4 Material::GetVector(PropertyId id) const {
    const Property* property = FindProperty(id);
    return property ? property->value : glm::vec4(0);
}

glm::vec4 Material::GetColor(PropertyId id) const {
    const Property* property = FindProperty(id);
    if (property) return property->value;
    // Only an absent "_Color" reads white; an entry that exists returns its stored value, even
    // zero.
    return id == ShaderProperty::kColor ? glm::vec4(1) : glm::vec4(0);
}

std::shared_ptr<Texture> Material::GetTexture(PropertyId id) const {
    const Property* property = FindProperty(id);
    return property ? property->texture : nullptr;
}

// Lends the pointer without touching the reference count; it is valid only while something still
// owns the texture.
const Texture* Material::PeekTexture(PropertyId id) const {
    const Property* property = FindProperty(id);
    return property ? property->texture.get() : nullptr;
}

bool Material::HasProperty(PropertyId id) const {
    return FindProperty(id) != nullptr;
}

namespace {

[[noreturn]] void Malformed(const std::string& path, std::string_view what) {
    throw std::runtime_error(fmt::format("malformed material \"{}\": {}", path, what));
}

glm::vec4 ReadVector(const Json& value, const std::string& path, std::string_view key) {
    if (!value.IsArray() || value.Size() < 3 || value.Size() > 4)
        Malformed(path, fmt::format("{} needs 3 or 4 numbers", key));
    // The fourth component starts at 1, so [0.5, 0.2, 0.1] gives (0.5, 0.2, 0.1, 1), for plain
    // vectors as well as colours.
    glm::vec4 out(0, 0, 0, 1);
    for (size_t i = 0; i < value.Size(); ++i) {
        if (!value[i].IsNumber()) Malformed(path, fmt::format("{} needs numbers", key));
        out[static_cast<int>(i)] = static_cast<float>(value[i].AsDouble());
    }
    return out;
}

glm::vec2 ReadPair(const Json& value, const std::string& path, std::string_view key) {
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsNumber() || !value[1].IsNumber()) {
        Malformed(path, fmt::format("{} needs 2 numbers", key));
    }
    return {static_cast<float>(value[0].AsDouble()), static_cast<float>(value[1].AsDouble())};
}

// A value that is not a string throws, but a texture that can't be loaded, or having no current
// Resources, only logs and returns null, so the rest of the material still loads.
std::shared_ptr<Texture> ReadTexture(const Json& value, const std::string& path, std::string_view key) {
    if (!value.IsString()) Malformed(path, fmt::format("{} needs a path", key));
    Resources* resources = Resources::Current();
    auto texture = resources ? resources->Load<Texture>(value.AsString()) : nullptr;
    if (!texture) Log::Error("[Material] {}: texture \"{}\" is missing", path, value.AsString());
    return texture;
}

}  // namespace

std::shared_ptr<Material> Material::FromJson(const std::string& bytes, const std::string& path) {
    std::optional<Json> parsed = Json::Parse(bytes);
    if (!parsed || !parsed->IsObject()) Malformed(path, "not a JSON object");
    const Json& root = *parsed;
    const Shader* shader = &Shader::Default();
    if (const Json* name = root.Find("shader")) {
        shader = Shader::Find(name->AsString());
        if (!shader) Malformed(path, fmt::format("unknown shader \"{}\"", name->AsString()));
    }
    auto material = std::make_shared<Material>(shader);
    material->SetName(root.Find("name") ? root["name"].AsString() : path);
    // "color" and a "_Color" inside "colors" write the same entry, so the one visited later wins;
    // the same holds for "texture" and "_MainTex" inside "textures".
    for (const auto& [key, value] : root.AsObject()) {
        if (key == "shader" || key == "name") continue;
        if (key == "color") {
            material->SetColor(ReadVector(value, path, key));
        } else if (key == "texture") {
            material->SetMainTexture(ReadTexture(value, path, key));
        } else if (key == "textureScale") {
            material->SetMainTextureScale(ReadPair(value, path, key));
        } else if (key == "textureOffset") {
            material->SetMainTextureOffset(ReadPair(value, path, key));
        } else if (key == "queue") {
            if (!value.IsInt()) Malformed(path, "queue needs a whole number");
            // A negative number leaves the shader's queue in force, as GetRenderQueue uses the
            // material's own only from 0 up.
            material->SetRenderQueue(static_cast<int>(value.AsInt()));
        } else if (key == "floats" || key == "colors" || key == "vectors" || key == "textures") {
            if (!value.IsObject()) Malformed(path, fmt::format("{} needs an object", key));
            for (const auto& [name, item] : value.AsObject()) {
                if (key == "floats") {
                    if (!item.IsNumber()) Malformed(path, fmt::format("{} needs a number", name));
                    material->SetFloat(name, static_cast<float>(item.AsDouble()));
                } else if (key == "textures") {
                    material->SetTexture(name, ReadTexture(item, path, name));
                } else {
                    material->SetVector(name, ReadVector(item, path, name));
                }
            }
        } else {
            // Unknown keys throw, so a misspelt key is reported instead of being silently dropped.
            Malformed(path, fmt::format("unknown key \"{}\"", key));
        }
    }
    return material;
}

// Exists for its initialiser, which registers the loader during static initialisation; the value
// itself is not read.
[[maybe_unused]] static const bool kRegistered = [] {
    Resources::RegisterLoader<Material>(&Material::FromJson);
    return true;
}();

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
    if (Shader::PropertyToId(name) == ShaderProperty::kMainTex) {
        m_MainOffset = offset;
        return;
    }
    // For example, "_Detail" with offset (0.5, 0.25) is stored as the vector "_Detail_Offset" =
    // (0.5, 0.25, 0, 0).
    SetVector(std::string(name) + "_Offset", {offset.x, offset.y, 0, 0});
}

// Must build the same suffixed name as the setter; an offset that was never set reads (0, 0).
glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    if (Shader::PropertyToId(name) == ShaderProperty::kMainTex) return m_MainOffset;
    const glm::vec4 stored = GetVector(std::string(name) + "_Offset");
    return {stored.x, stored.y};
}

}  // namespace engine
