/*
 * Builds an atlas from JSON and finds its sprites by name. A loader registered at static
 * initialisation leads to FromJson, which needs a loadable image before it reads any sprite. Add
 * keeps the sprites in a vector and their indices in a map, which GetSprite searches.
 */
#include "engine/widgets/SpriteAtlas.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/Image.h"

namespace engine {

namespace {
// Exists for its initialiser, which registers the loader before anything reads the constant;
// nothing does.
[[maybe_unused]] const bool kRegistered = [] {
    Resources::RegisterLoader<SpriteAtlas>(&SpriteAtlas::FromJson);
    return true;
}();

int IntAt(const Json& list, size_t index) {
    return static_cast<int>(list[index].AsInt());
}
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const std::string& text, const std::string& path) {
    std::optional<Json> document = Json::Parse(text);
    if (!document || !document->IsObject()) {
        Log::Error("[Widgets] {}: not an atlas", path);
        return nullptr;
    }
    Resources* resources = Resources::Current();
    // Having no current resources is treated like an image that fails to load, so an atlas made
    // here holds an image.
    std::shared_ptr<Image> image = resources ? resources->Load<Image>((*document)["image"].AsString()) : nullptr;
    if (!image) {
        Log::Error("[Widgets] {}: the atlas image \"{}\" is missing", path, (*document)["image"].AsString());
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>(std::move(image));
    for (const auto& [name, entry] : (*document)["sprites"].AsObject()) {
        const Json& rect = entry["rect"];
        const Json& border = entry["border"];
        SpriteData sprite;
        sprite.name = name;
        sprite.x = IntAt(rect, 0);
        sprite.y = IntAt(rect, 1);
        sprite.width = IntAt(rect, 2);
        sprite.height = IntAt(rect, 3);
        // The border list runs left, top, right, bottom, which differs from the field order in
        // SpriteData.
        sprite.borderLeft = IntAt(border, 0);
        sprite.borderTop = IntAt(border, 1);
        sprite.borderRight = IntAt(border, 2);
        sprite.borderBottom = IntAt(border, 3);
        atlas->Add(std::move(sprite));
    }
    return atlas;
}

void SpriteAtlas::Add(SpriteData sprite) {
    auto found = m_ByName.find(sprite.name);
    if (found != m_ByName.end()) {
        // A repeated name overwrites the sprite in its old slot, so the stored indices stay right.
        m_Sprites[found->second] = std::move(sprite);
        return;
    }
    // The size before the push is the new sprite's index. The name must be copied into the map
    // before the sprite is moved from.
    m_ByName.emplace(sprite.name, m_Sprites.size());
    m_Sprites.push_back(std::move(sprite));
}

const SpriteData* SpriteAtlas::GetSprite(std::string_view name) const {
    auto found = m_ByName.find(std::string(name));
    // Points into the vector, so an Add that grows it leaves the pointer dangling.
    return found == m_ByName.end() ? nullptr : &m_Sprites[found->second];
}

}  // namespace engine
