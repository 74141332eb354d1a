/*
 * Converts colours, animation curves and gradients to and from JSON. Save builds arrays and
 * objects from the value; Load checks the shape, reports problems through LoadContext::Error and
 * returns nothing, so callers learn of failure from the context. Curves and gradients are built in
 * a temporary and moved into the target at the end, so a malformed key leaves the old value whole.
 * An unknown mode name is milder: it is reported, and the rest of the value is still stored.
 */
#include "engine/reflect/MathFieldTraits.h"

#include <charconv>
#include <limits>

namespace engine {

DESCRIBE_ENUM(WrapMode, Default, Once, Clamp, Loop, PingPong, ClampForever);
DESCRIBE_ENUM(Gradient::Mode, Blend, Fixed);

namespace {
Json ColorJson(const Color& c) {
    Json out = Json::MakeArray();
    for (float channel : {c.r, c.g, c.b, c.a}) out.Push(static_cast<double>(channel));
    return out;
}

// Writes out only on success, so a caller's colour survives bad text.
bool ParseHexColor(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return false;
    uint32_t bits = 0;
    auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16);
    // from_chars stops at the first non-hex character without an error, so "#12345G" is caught
    // only by comparing end with the end of the text.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    // Six digits get an opaque alpha byte, so both lengths unpack alike: "#FF8000" becomes
    // 0xFF8000FF, giving red 1, green 128/255, blue 0 and alpha 1.
    if (text.size() == 7) bits = (bits << 8) | 0xFF;
    out = {static_cast<float>((bits >> 24) & 0xFF) / 255.0f, static_cast<float>((bits >> 16) & 0xFF) / 255.0f,
           static_cast<float>((bits >> 8) & 0xFF) / 255.0f, static_cast<float>(bits & 0xFF) / 255.0f};
    return true;
}

// JSON numbers cannot express infinity, so a stepped tangent is written as a string that
// LoadNumber turns back.
Json TangentJson(float tangent) {
    if (std::isinf(tangent)) return Json(tangent > 0 ? "inf" : "-inf");
    return Json(static_cast<double>(tangent));
}

// On failure this reports the error itself and leaves out unchanged. It serves every number in a
// key, so "inf" is accepted for times and values as well as tangents.
bool LoadNumber(const Json& in, float& out, LoadContext& context) {
    if (in.IsNumber()) {
        out = static_cast<float>(in.AsDouble());
        return true;
    }
    if (in.IsString() && (in.AsString() == "inf" || in.AsString() == "-inf")) {
        out = in.AsString() == "inf" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        return true;
    }
    context.Error(fmt::format("expected a number, found {}", in.Dump()));
    return false;
}

// A missing entry is no error: out keeps the mode the caller put there. An unknown name or a
// non-string also keeps it, but is reported.
void LoadWrap(const Json* in, WrapMode& out, LoadContext& context) {
    if (!in) return;
    if (auto mode = in->IsString() ? EnumFromString<WrapMode>(in->AsString()) : std::nullopt) {
        out = *mode;
    } else {
        context.Error(fmt::format("unknown wrap mode {}", in->Dump()));
    }
}
}  // namespace

void FieldTraits<Color>::Save(const Color& value, Json& out, SaveContext&) {
    out = ColorJson(value);
}

void FieldTraits<Color>::Load(Color& value, const Json& in, LoadContext& context) {
    if (in.IsString()) {
        if (!ParseHexColor(in.AsString(), value)) context.Error(fmt::format("bad colour \"{}\"", in.AsString()));
        return;
    }
    // The upper limit of four also keeps the loop below inside channels.
    if (!in.IsArray() || in.Size() < 3 || in.Size() > 4) {
        context.Error(fmt::format("expected a colour [r, g, b, a] or \"#RRGGBB\", found {}", in.Dump()));
        return;
    }
    // Alpha starts at 1, so [0.5, 0, 0] loads as an opaque colour.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < in.Size(); ++i) {
        if (!in[i].IsNumber()) {
            context.Error("expected a number in the colour");
            return;
        }
        channels[i] = static_cast<float>(in[i].AsDouble());
    }
    // Assigned only once every channel has proved to be a number, so a bad entry never leaves a
    // half-written colour.
    value = {channels[0], channels[1], channels[2], channels[3]};
}

void FieldTraits<AnimationCurve>::Save(const AnimationCurve& value, Json& out, SaveContext&) {
    Json keys = Json::MakeArray();
    for (const Keyframe& key : value.Keys()) {
        Json entry = Json::MakeArray();
        entry.Push(static_cast<double>(key.time));
        entry.Push(static_cast<double>(key.value));
        entry.Push(TangentJson(key.inTangent));
        entry.Push(TangentJson(key.outTangent));
        keys.Push(std::move(entry));
    }
    out = Json::MakeObject();
    out.Set("keys", std::move(keys));
    out.Set("pre", EnumToString(value.PreWrapMode()));
    out.Set("post", EnumToString(value.PostWrapMode()));
}

void FieldTraits<AnimationCurve>::Load(AnimationCurve& value, const Json& in, LoadContext& context) {
    // A bare array is itself the key list; otherwise the list is looked up under "keys".
    const Json* keys = in.IsArray() ? &in : in.Find("keys");
    if (!keys || !keys->IsArray()) {
        context.Error(fmt::format("expected a curve {{\"keys\": [[time, value, in, out], ...]}}, found {}", in.Dump()));
        return;
    }
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < keys->Size(); ++i) {
        const Json& key = (*keys)[i];
        if (!key.IsArray() || (key.Size() != 2 && key.Size() != 4)) {
            context.Error(fmt::format("curve key {} must be [time, value] or [time, value, in, out]", i));
            return;
        }
        Keyframe frame;
        if (!LoadNumber(key[0], frame.time, context) || !LoadNumber(key[1], frame.value, context)) return;
        // A two-element key skips this and keeps the tangents that Keyframe starts with.
        if (key.Size() == 4 &&
            (!LoadNumber(key[2], frame.inTangent, context) || !LoadNumber(key[3], frame.outTangent, context))) {
            return;
        }
        frames.push_back(frame);
    }
    AnimationCurve curve(frames);
    // Only the object form can carry wrap modes. A bare list keeps those of the newly built curve,
    // not those value had before.
    if (in.IsObject()) {
        WrapMode pre = curve.PreWrapMode(), post = curve.PostWrapMode();
        LoadWrap(in.Find("pre"), pre, context);
        LoadWrap(in.Find("post"), post, context);
        curve.SetPreWrapMode(pre);
        curve.SetPostWrapMode(post);
    }
    value = std::move(curve);
}

void FieldTraits<Gradient>::Save(const Gradient& value, Json& out, SaveContext&) {
    Json colors = Json::MakeArray();
    for (const GradientColorKey& key : value.ColorKeys()) {
        Json entry = Json::MakeArray();
        entry.Push(static_cast<double>(key.time));
        // The colour is written with all four channels, although the gradient's alpha keys are
        // saved separately below.
        entry.Push(ColorJson(key.color));
        colors.Push(std::move(entry));
    }
    Json alphas = Json::MakeArray();
    for (const GradientAlphaKey& key : value.AlphaKeys()) {
        Json entry = Json::MakeArray();
        entry.Push(static_cast<double>(key.time));
        entry.Push(static_cast<double>(key.alpha));
        alphas.Push(std::move(entry));
    }
    out = Json::MakeObject();
    out.Set("colors", std::move(colors));
    out.Set("alphas", std::move(alphas));
    out.Set("mode", EnumToString(value.GetMode()));
}

void FieldTraits<Gradient>::Load(Gradient& value, const Json& in, LoadContext& context) {
    if (!in.IsObject()) {
        context.Error(fmt::format("expected a gradient {{\"colors\": [...], \"alphas\": [...]}}, found {}", in.Dump()));
        return;
    }
    std::vector<GradientColorKey> colors;
    for (const Json& entry : in["colors"].AsArray()) {
        GradientColorKey key;
        if (!entry.IsArray() || entry.Size() != 2 || !LoadNumber(entry[0], key.time, context)) {
            // A time that is not a number yields two messages: LoadNumber's with the value found,
            // then this one with the expected shape.
            context.Error("a gradient colour key is [time, colour]");
            return;
        }
        // A bad colour is reported but does not stop the loop: the key is still added, with the
        // colour GradientColorKey starts with.
        FieldTraits<Color>::Load(key.color, entry[1], context);
        colors.push_back(key);
    }
    std::vector<GradientAlphaKey> alphas;
    for (const Json& entry : in["alphas"].AsArray()) {
        GradientAlphaKey key;
        if (!entry.IsArray() || entry.Size() != 2 || !LoadNumber(entry[0], key.time, context) ||
            !LoadNumber(entry[1], key.alpha, context)) {
            context.Error("a gradient alpha key is [time, alpha]");
            return;
        }
        alphas.push_back(key);
    }
    Gradient gradient;
    gradient.SetKeys(colors, alphas);
    // Without a "mode" entry the new gradient keeps its initial mode; value's earlier mode is not
    // carried over.
    if (const Json* mode = in.Find("mode")) {
        if (auto parsed = mode->IsString() ? EnumFromString<Gradient::Mode>(mode->AsString()) : std::nullopt) {
            gradient.SetMode(*parsed);
        } else {
            context.Error(fmt::format("unknown gradient mode {}", mode->Dump()));
        }
    }
    value = std::move(gradient);
}

}  // namespace engine
