/*
 * Turns each folder of SVG drawings into one PNG sheet and a JSON index that says where every
 * sprite lies. Claim() takes the drawings out of the list of paths and groups them by folder into
 * jobs. Bake() then renders a job's sources, has Pack() find them places and Blit() copy them in,
 * and writes the results. The two steps share only the job, in which outputs[0] is the index and
 * outputs[1] the image.
 */
#include "bake/AtlasConverter.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <fmt/format.h>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "bake/BakeContext.h"
#include "bake/SvgImage.h"
#include "engine/json/Json.h"

namespace bake {

namespace {
constexpr std::string_view kSourceExtension = ".svg";
// Pixels between sprites, filled with each sprite's edge so that filtering never reaches a neighbour.
constexpr int kPadding = 2;
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 4096;

// The position is that of the image itself, inside its padding. It means nothing until Pack() has
// succeeded.
struct Sprite {
    std::string name;
    SvgImage image;
    int x = 0;
    int y = 0;
};

/// Places every sprite, padded, in the smallest square-ish power-of-two sheet that holds them; false when even
/// the largest does not.
bool Pack(std::vector<Sprite>& sprites, int& width, int& height) {
    // The summed area is a lower bound that spares hopeless tries. A sprite of 60 by 60 counts as
    // 64 by 64, or 4096 pixels, which the smallest sheet just holds.
    long area = 0;
    for (const Sprite& sprite : sprites) {
        area += static_cast<long>(sprite.image.width + 2 * kPadding) * (sprite.image.height + 2 * kPadding);
    }
    width = height = kSmallestSide;
    // The shorter side doubles, width first: 64x64, 128x64, 128x128. This loop can stop at
    // 4096x2048, and the packing loop below still goes on to 4096x4096 if it must.
    while (static_cast<long>(width) * height < area && width < kLargestSide) {
        (width <= height ? width : height) *= 2;
    }
    std::vector<stbrp_rect> rects(sprites.size());
    // One node per pixel of width lets the packer use any column. Sizing for the widest sheet lets
    // every try reuse the storage.
    std::vector<stbrp_node> nodes(kLargestSide);
    for (;;) {
        // Filled afresh for each try, since the packer writes its results into the rectangles. The
        // id leads back to the sprite without relying on their order.
        for (size_t i = 0; i < sprites.size(); ++i) {
            rects[i] = {};
            rects[i].id = static_cast<int>(i);
            rects[i].w = sprites[i].image.width + 2 * kPadding;
            rects[i].h = sprites[i].image.height + 2 * kPadding;
        }
        stbrp_context packer;
        stbrp_init_target(&packer, width, height, nodes.data(), width);
        // The result is nonzero only if every rectangle found a place, so one left over is enough
        // to grow the sheet.
        if (stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size()))) break;
        if (width >= kLargestSide && height >= kLargestSide) return false;
        (width <= height ? width : height) *= 2;
    }
    for (const stbrp_rect& rect : rects) {
        // The rectangle includes the padding, so one placed at 0 puts its image at 2. Between two
        // neighbours lie the paddings of both.
        sprites[rect.id].x = rect.x + kPadding;
        sprites[rect.id].y = rect.y + kPadding;
    }
    return true;
}

/// Copies a sprite into the sheet, its edge pixels repeated into the padding around it.
void Blit(const Sprite& sprite, std::vector<uint8_t>& sheet, int sheetWidth) {
    const SvgImage& image = sprite.image;
    for (int y = -kPadding; y < image.height + kPadding; ++y) {
        // For an image 10 pixels high, rows -2 and -1 read row 0, and rows 10 and 11 read row 9.
        // The image needs at least one pixel each way for the range to be valid.
        const int sourceY = std::clamp(y, 0, image.height - 1);
        for (int x = -kPadding; x < image.width + kPadding; ++x) {
            const int sourceX = std::clamp(x, 0, image.width - 1);
            const uint8_t* from = &image.rgba[(static_cast<size_t>(sourceY) * image.width + sourceX) * 4];
            // The sums never fall below zero, because Pack() keeps each image at least kPadding
            // from the sheet's edges.
            uint8_t* to = &sheet[(static_cast<size_t>(sprite.y + y) * sheetWidth + sprite.x + x) * 4];
            std::copy(from, from + 4, to);
        }
    }
}

// Receives the encoded PNG, with the target string as context. Appending keeps the data whole if
// it arrives in several calls.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

engine::Json Ints(std::initializer_list<int> values) {
    engine::Json out = engine::Json::MakeArray();
    for (int value : values) out.Push(value);
    return out;
}
}  // namespace

void AtlasConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    // The map is ordered, so jobs come out sorted by folder whatever the order of the paths.
    std::map<std::string, BakeJob> atlases;
    // The predicate collects and removes in one pass: returning true takes the path off the
    // caller's list.
    std::erase_if(unclaimed, [&](const std::string& path) {
        if (!path.ends_with(kSourceExtension)) return false;
        // For "ui/icons/star.svg" the folder is "ui/icons", and the outputs become "ui/icons.json"
        // and "ui/icons.png", beside the folder and not in it.
        const std::string folder = std::filesystem::path(path).parent_path().generic_string();
        BakeJob& job = atlases[folder];
        job.converter = this;
        job.sources.push_back(path);
        // An SVG at the top has no folder to name its atlas; its job writes nothing and says so.
        if (job.outputs.empty() && !folder.empty()) job.outputs = {folder + ".json", folder + ".png"};
        return true;
    });
    for (auto& [folder, job] : atlases) jobs.push_back(std::move(job));
}

void AtlasConverter::Bake(const BakeJob& job, BakeContext& context) {
    if (job.outputs.empty()) {
        throw BakeError({job.sources.front(), 0}, "an SVG belongs in a folder, which names its atlas");
    }
    std::vector<Sprite> sprites;
    for (const std::string& source : job.sources) {
        Sprite sprite;
        // Sources of one job share a folder and an extension, so their stems differ and no index
        // entry replaces another.
        sprite.name = std::filesystem::path(source).stem().string();
        sprite.image = SvgImage::Render(context.ReadSource(source), source);
        sprites.push_back(std::move(sprite));
    }
    int width = 0, height = 0;
    if (!Pack(sprites, width, height)) {
        throw BakeError({job.sources.front(), 0},
                        fmt::format("the sprites of this folder do not fit one {0}x{0} atlas", kLargestSide));
    }
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 4, 0);
    engine::Json index = engine::Json::MakeObject();
    for (const Sprite& sprite : sprites) {
        Blit(sprite, sheet, width);
        engine::Json entry = engine::Json::MakeObject();
        // The rectangle leaves the padding out, so a reader gets just the drawing.
        entry.Set("rect", Ints({sprite.x, sprite.y, sprite.image.width, sprite.image.height}));
        if (const auto& border = sprite.image.border) {
            entry.Set("border", Ints({(*border)[0], (*border)[1], (*border)[2], (*border)[3]}));
        }
        index.Set(sprite.name, std::move(entry));
    }
    std::string png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, sheet.data(), width * 4)) {
        throw BakeError({job.sources.front(), 0}, "the atlas could not be written as PNG");
    }
    engine::Json document = engine::Json::MakeObject();
    document.Set("image", job.outputs[1]);
    document.Set("width", width);
    document.Set("height", height);
    document.Set("sprites", std::move(index));
    // Both writes come last, so an error in rendering, packing or encoding leaves neither output
    // written by this job.
    context.WriteOutput(job.outputs[1], png);
    context.WriteOutput(job.outputs[0], document.DumpPretty());
}

}  // namespace bake
