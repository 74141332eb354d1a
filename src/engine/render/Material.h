#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resource.h"

namespace engine {

/// A shader with its values: colour, main texture with its scale and offset, named floats, colours, vectors and
/// textures, and a render queue. A renderer shares its materials until it asks for its own copy.
class Material final : public Resource {
public:
    explicit Material(const Shader* shader = nullptr);
    /// A copy with every value, named after the original with " (Instance)".
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const Shader& GetShader() const { return *m_Shader; }
    /// Null means the default lit shader.
    void SetShader(const Shader* shader);

    /// "_Color"; white unless set.
    glm::vec4 GetColor() const { return GetColor(ShaderProperty::kColor); }
    void SetColor(const glm::vec4& color) { SetVector(ShaderProperty::kColor, color); }
    /// "_MainTex".
    std::shared_ptr<Texture> GetMainTexture() const { return GetTexture(ShaderProperty::kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(ShaderProperty::kMainTex, std::move(texture)); }
    const glm::vec2& GetMainTextureScale() const { return m_MainScale; }
    const glm::vec2& GetMainTextureOffset() const { return m_MainOffset; }
    void SetMainTextureScale(const glm::vec2& scale) { m_MainScale = scale; }
    void SetMainTextureOffset(const glm::vec2& offset) { m_MainOffset = offset; }
    /// A texture's offset by its property name: "_MainTex" is the main texture's; any other is kept as the vector
    /// "<name>_Offset" for the shaders that read one.
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 GetTextureOffset(std::string_view name) const;

    void SetFloat(std::string_view name, float value) { SetVector(Shader::PropertyToId(name), {value, 0, 0, 0}); }
    void SetColor(std::string_view name, const glm::vec4& color) { SetVector(Shader::PropertyToId(name), color); }
    void SetVector(std::string_view name, const glm::vec4& vector) { SetVector(Shader::PropertyToId(name), vector); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetTexture(Shader::PropertyToId(name), std::move(texture));
    }
    /// Unset values read 0 (colours: white for "_Color").
    float GetFloat(std::string_view name) const { return GetVector(Shader::PropertyToId(name)).x; }
    glm::vec4 GetColor(std::string_view name) const { return GetColor(Shader::PropertyToId(name)); }
    glm::vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToId(name)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToId(name)); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToId(name)); }

    void SetVector(PropertyId id, const glm::vec4& value);
    void SetTexture(PropertyId id, std::shared_ptr<Texture> texture);
    glm::vec4 GetVector(PropertyId id) const;
    glm::vec4 GetColor(PropertyId id) const;
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;
    /// The raw texture pointer, for drawing; null when unset.
    const Texture* PeekTexture(PropertyId id) const;
    bool HasProperty(PropertyId id) const;

    /// The material's queue, or the shader's when none is set (-1).
    int GetRenderQueue() const { return m_RenderQueue >= 0 ? m_RenderQueue : m_Shader->GetRenderQueue(); }
    void SetRenderQueue(int queue) { m_RenderQueue = queue; }

    /// A process-wide number for sorting and batching.
    uint32_t GetId() const { return m_Id; }

    /// A material from its JSON file: {"shader", "color", "texture", "textureScale", "textureOffset", "queue",
    /// "floats": {name: n}, "colors"/"vectors": {name: [4 numbers]}, "textures": {name: path}}. Throws an error
    /// naming `path` when the file is malformed; a texture that is missing is logged and left unset.
    static std::shared_ptr<Material> FromJson(const std::string& bytes, const std::string& path);

private:
    struct Property {
        PropertyId id;
        glm::vec4 value{0};
        std::shared_ptr<Texture> texture;
    };
    Property* FindProperty(PropertyId id);
    const Property* FindProperty(PropertyId id) const;

    std::string m_Name;
    const Shader* m_Shader;
    std::vector<Property> m_Properties;
    glm::vec2 m_MainScale{1, 1};
    glm::vec2 m_MainOffset{0, 0};
    int m_RenderQueue = -1;
    uint32_t m_Id;

    static uint32_t NextId();
};

}  // namespace engine
