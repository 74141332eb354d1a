#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "bake/Sound.h"

namespace bake {

/// Reads a sound recipe (`Sounds/*.yaml`, see README.md): either voices, for a short effect, or instruments and
/// tracks of notes at a tempo, for music.
class SoundRecipe {
public:
    static Sound Read(const std::string& text, const std::string& file);

    /// The hertz of a note name in scientific pitch ("A4" is 440, "C#3", "Bb2"); none for anything else.
    static std::optional<float> NoteFrequency(std::string_view name);
};

}  // namespace bake
