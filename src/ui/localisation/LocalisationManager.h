#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/reflect/Enum.h"
#include "engine/text/FormatArg.h"
#include "ui/localisation/LanguageEnum.h"
#include "ui/localisation/LocalisationEnum.h"

namespace engine {
class Font;
class Label;
}  // namespace engine

namespace game {

/// Chooses the game's language once at start-up, loads its string table from the language file and answers every
/// request for a text by key. A language without a usable file falls back to "en"; a key without a text reads
/// "MISSING TEXT - " and the key.
class LocalisationManager final : public SingletonComponent<LocalisationManager> {
    DESCRIBED(LocalisationManager);

public:
    /// A replacement font for the glyphs of one language.
    struct FontLanguageOverride {
        DESCRIBED_RECORD(FontLanguageOverride);

    public:
        LanguageEnum m_Language = LanguageEnum::en;
        std::shared_ptr<engine::Font> m_Font;
    };

    /// A factor on label font sizes for one language.
    struct FontScaleOverride {
        DESCRIBED_RECORD(FontScaleOverride);

    public:
        float m_FontScale = 1;
        LanguageEnum m_Language = LanguageEnum::en;
        std::string m_Notes;  ///< for the people who author it
    };

    using LocalisationManagerCallback = std::function<void()>;

    static constexpr std::string_view kLanguageSettingKey = "GameLanguage";
    static constexpr std::string_view kFallbackLanguage = "en";
    /// Where the language files are, and their extension: "Strings/pt_br.json".
    static constexpr std::string_view kStringsFolder = "Strings/";
    static constexpr std::string_view kStringsExtension = ".json";

    /// Determines the language and loads it; the game controller calls it once at start-up.
    void Init();

    /// The text of a key, in English when the loaded language lacks it; "MISSING TEXT - " and the key when there
    /// is none. With `m_Debug` a found text is shown in square brackets.
    std::string GetLocalisation(std::string_view id) const;
    std::string GetLocalisation(LocalisationEnum id) const;
    /// The text of the key, or of the key + "s" when `val` is not 1.
    std::string GetLocalisationPlural(std::string_view id, int32_t val) const;
    std::string GetLocalisationPlural(LocalisationEnum id, int32_t val) const;
    /// The same as `GetLocalisation(id)`; the label is not used.
    std::string GetLocalisationComponent(std::string_view id, const engine::Label* label) const;
    /// The key's text with its "{0}" placeholders filled. When a text's placeholders do not fit the values (a
    /// translation that names "{1}" where one value is given), the error is logged and the English text is filled
    /// instead, or, failing that too, the text is shown as it stands.
    std::string FormatLocalisation(std::string_view id, std::span<const engine::FormatArg> args) const;
    template <class... Args>
    std::string FormatLocalisation(std::string_view id, const Args&... args) const {
        const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
        return FormatLocalisation(id, std::span<const engine::FormatArg>(list));
    }
    template <class... Args>
    std::string FormatLocalisation(LocalisationEnum id, const Args&... args) const {
        return FormatLocalisation(engine::EnumToString(id), args...);
    }
    /// The form a key without a text takes: "MISSING TEXT - " and the key.
    static std::string MissingText(std::string_view id);
    /// The key's text from the game's manager; the missing text when the game has none.
    static std::string Text(std::string_view id);
    static std::string Text(LocalisationEnum id);
    /// The key's text from the game's manager with its placeholders filled; the missing text when the game has
    /// none.
    template <class... Args>
    static std::string FormatText(std::string_view id, const Args&... args) {
        const LocalisationManager* manager = Instance().Get();
        return manager ? manager->FormatLocalisation(id, args...) : MissingText(id);
    }
    /// A whole number as the loaded language writes it for people to read: "1,500" in English, "1.500" in German,
    /// "1 500" in French, never broken across lines. Every count, price and balance that a player reads goes
    /// through it; texts that the game parses keep the invariant digits.
    std::string FormatNumber(int64_t value) const;
    /// `FormatNumber` from the game's manager; English grouping when the game has none.
    static std::string Number(int64_t value);
    /// A table is loaded and holds the key, in its own language or in English.
    bool HasLocalisation(std::string_view id) const;
    /// The key of the form that a count takes in the loaded language: the key followed by "_" and the count's
    /// plural category ("Missions_Jump_one", "Days_few") when the language has that text, else the key itself,
    /// whose text is the language's general plural.
    std::string PluralKey(std::string_view id, int64_t count) const;
    /// The text of the form that `count` takes (`PluralKey`), with {0} = `count`: "1 day", "3 days".
    std::string FormatCount(std::string_view id, int64_t count) const {
        return FormatLocalisation(PluralKey(id, count), count);
    }
    /// The loaded language as a Unicode locale ("us" is "en_US", "no" is "nb"), for case, plural and number rules.
    std::string Locale() const;
    /// A language code as a Unicode locale.
    static std::string LocaleOf(std::string_view language);

    /// The language code: the stored "GameLanguage", or, on a first start, the one that the device's locale and
    /// system language give, which is then stored.
    std::string GetLocalisationAs2CharCode();
    /// `fontSize` times the font scale, rounded half to even.
    int32_t GetScaledFontSize(int32_t fontSize) const;
    /// Rasterises the characters of the "LetterList" text and `LetterListExtention` at the scaled size, so that
    /// the first frame that shows them does not.
    void PrepareDynamicFont(const engine::Font& font, int32_t unscaledFontSize) const;
    /// Drops the table.
    void PurgeLocalisation();
    /// Loads a language's table, unless it is loaded already; runs the load callback after every attempt.
    void LoadLocalisation(std::string_view language);

    const std::string& CurrentLanguage() const { return m_CurrentLanguage; }
    /// The language whose font and scale overrides the next `Init` applies.
    void ForceLanguage(std::string_view language) { m_TempLanguage = std::string(language); }
    float FontScale() const { return m_FontScale; }
    const std::string& LetterListExtention() const { return m_LetterListExtention; }
    const LocalisationManagerCallback& LoadLanguageCallback() const { return m_LoadCallback; }
    void SetLoadLanguageCallback(LocalisationManagerCallback callback) { m_LoadCallback = std::move(callback); }
    bool IsLoaded() const { return m_Loaded; }

    /// The language file's code for a device that has no stored language: from its locale ("pt_BR") and, failing
    /// that, from its system language, which a desktop reports as the locale's language part.
    static std::string LanguageForDevice(std::string_view locale);

    // Authored.
    bool m_Debug = false;
    std::shared_ptr<engine::Font> referenceFont;
    std::vector<std::shared_ptr<engine::Font>> doNotOverride;
    std::vector<FontLanguageOverride> LanguageOverrides;
    std::vector<FontScaleOverride> m_FontScaleOverrides;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using TextList = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    void FindLanguage();
    /// The table of a language file, or none when it is missing or is not one JSON object.
    static std::optional<TextList> ReadLanguageFile(std::string_view language);
    /// The English text of a key, read from the fallback file on first need.
    const std::string* EnglishText(std::string_view id) const;
    /// The loaded table's text of a key, else its English text; none before a table is loaded.
    const std::string* FindText(std::string_view id) const;

    std::optional<TextList> m_TextList;
    bool m_Loaded = false;
    std::string m_TempLanguage;
    std::string m_CurrentLanguage;
    float m_FontScale = 1;
    std::string m_LetterListExtention;
    LocalisationManagerCallback m_LoadCallback;
    mutable std::optional<TextList> m_EnglishList;  // for texts whose placeholders are broken
};

}  // namespace game
