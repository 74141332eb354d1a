/*
 * Chooses a language, loads its JSON file into a table and serves texts, plural keys and grouped
 * numbers from it. The language is the stored setting or, without one, a code derived from the
 * device's locale, which is then stored; if its file cannot be used, the fallback language is
 * loaded instead. A lookup goes from the loaded table to an English table that is read when first
 * needed, and ends in a visible missing-text string. The static Text and Number pass on to the one
 * instance and still give an answer when there is none.
 */
#include "ui/localisation/LocalisationManager.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "core/utils/BKUtils.h"
#include "core/wispcat/Wispcat.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/text/Format.h"
#include "engine/text/LocaleNumber.h"
#include "engine/text/Plurals.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/Font.h"

namespace game {

DESCRIBE(LocalisationManager::FontLanguageOverride, void) {
    FIELD(m_Language);
    FIELD(m_Font);
}

DESCRIBE(LocalisationManager::FontScaleOverride, void) {
    FIELD(m_FontScale);
    FIELD(m_Language);
    FIELD(m_Notes);
}

DESCRIBE(LocalisationManager, engine::Component) {
    FIELD(m_Debug);
    FIELD(referenceFont);
    FIELD(doNotOverride);
    FIELD(LanguageOverrides);
    FIELD(m_FontScaleOverrides);
}

namespace {

constexpr std::string_view kMissingText = "MISSING TEXT - {0}";
constexpr std::string_view kDebugText = "[{0}]";
constexpr std::string_view kLetterListKey = "LetterList";

// Locales whose script decides the language file, compared exactly.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kLocaleLanguages{{
    {"pt", "pt_br"},
    {"pt_BR", "pt_br"},
    {"zh-Hans", "zh_cn"},
    {"zh_CN", "zh_cn"},
    {"zh-Hant", "zh_tw"},
    {"zh_TW", "zh_tw"},
}};

// System languages, by the locale's language part, that have a code of their own. Chinese and every language not
// listed read English. Norwegian has three spellings.
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kSystemLanguages{{
    {"cs", "cs"},
    {"da", "da"},
    {"nl", "nl"},
    {"fi", "fi"},
    {"fr", "fr"},
    {"de", "de"},
    {"it", "it"},
    {"ja", "ja"},
    {"ko", "ko"},
    {"nb", "no"},
    {"nn", "no"},
    {"no", "no"},
    {"pt", "pt"},
    {"ru", "ru"},
    {"es", "es"},
    {"sv", "sv"},
    {"th", "th"},
    {"tr", "tr"},
}};

}  // namespace

void LocalisationManager::Init() {
    FindLanguage();
}

void LocalisationManager::FindLanguage() {
    LoadLocalisation(GetLocalisationAs2CharCode());
    // m_Loaded tells whether the first load produced a table; the code returned above may have no
    // file.
    if (!m_Loaded) LoadLocalisation(kFallbackLanguage);

    // The first matching entry wins, here and in the scale list below.
    for (const FontLanguageOverride& entry : LanguageOverrides) {
        if (engine::EnumToString(entry.m_Language) != m_TempLanguage) continue;
        if (referenceFont) referenceFont->SetFallback(entry.m_Font);
        break;
    }

    // Reset first, so that a language without an entry gets 1 and not the scale found by an
    // earlier call.
    m_FontScale = 1;
    for (const FontScaleOverride& entry : m_FontScaleOverrides) {
        if (engine::EnumToString(entry.m_Language) != m_TempLanguage) continue;
        m_FontScale = entry.m_FontScale;
        break;
    }
}

std::string LocalisationManager::GetLocalisationAs2CharCode() {
    engine::Settings& settings = engine::World::Get().GetSettings();
    // A stored language wins, so the device's locale is consulted only while none is stored.
    if (std::optional<std::string> stored = settings.GetText(kLanguageSettingKey)) return *stored;

    const std::string locale = BKUtils::GetLanguageCode();
    Wispcat::ApplicationData(0, "Device Language = " + locale);
    // Stored even when no file exists for it ("cs"), so such a device stays on the fallback.
    std::string language = LanguageForDevice(locale);
    settings.SetText(kLanguageSettingKey, language);
    return language;
}

std::string LocalisationManager::LanguageForDevice(std::string_view locale) {
    // Whole locales are compared before the language part, because the part alone cannot tell
    // zh_CN from zh_TW.
    for (const auto& [name, language] : kLocaleLanguages) {
        if (locale == name) return std::string(language);
    }
    // Keeps what stands before the first separator, or the whole locale if there is none. fr_CA
    // becomes fr and pt_PT becomes pt, though a bare pt has already matched pt_br above; zh_HK
    // becomes zh, which is not listed, and ends at the fallback.
    const std::string_view systemLanguage = locale.substr(0, locale.find_first_of("_-"));
    for (const auto& [name, language] : kSystemLanguages) {
        if (systemLanguage == name) return std::string(language);
    }
    return std::string(kFallbackLanguage);
}

void LocalisationManager::LoadLocalisation(std::string_view language) {
    // Asking for the language already loaded does nothing and does not run the callback. One whose
    // load failed is tried again.
    if (m_Loaded && language == m_CurrentLanguage) return;
    if (m_Loaded) PurgeLocalisation();
    // Keeps this language even if the reading below fails; m_Loaded is what tells the two outcomes
    // apart.
    m_CurrentLanguage = std::string(language);

    if (std::optional<TextList> table = ReadLanguageFile(language)) {
        m_TextList = std::move(table);
        m_Loaded = true;
    }
    // Runs whether or not a file was read. When FindLanguage has to fall back, the callback is
    // therefore called twice, the first time with no texts loaded.
    if (m_LoadCallback) {
        const LocalisationManagerCallback callback = m_LoadCallback;  // it may replace itself
        callback();
    }
}

std::optional<LocalisationManager::TextList> LocalisationManager::ReadLanguageFile(std::string_view language) {
    const std::string path = std::string(kStringsFolder) + std::string(language) + std::string(kStringsExtension);
    engine::Resources& resources = engine::World::Get().GetResources();
    // A language without a file is an ordinary case and returns without a log entry, unlike a file
    // that cannot be parsed.
    if (!resources.Exists(path)) return std::nullopt;
    const std::shared_ptr<engine::TextAsset> file = resources.Load<engine::TextAsset>(path);
    if (!file) return std::nullopt;

    const std::optional<engine::Json> json = engine::Json::Parse(file->Text());
    if (!json || !json->IsObject()) {
        engine::Log::Error("[Localisation] {} is not a JSON object of texts; it is not used", path);
        // Another language gives way to English; without English no screen has a word left to show.
        if (language == kFallbackLanguage) resources.ReportDamaged(path, "not a JSON object of texts");
        return std::nullopt;
    }
    TextList table;
    for (const auto& [key, value] : json->AsObject()) {
        if (value.IsNull()) continue;  // reads as missing rather than as "null"
        // A value that is not a string is kept as its JSON text, so the number 5 reads as the text
        // 5.
        table[key] = value.IsString() ? value.AsString() : value.Dump();
    }
    return table;
}

std::string LocalisationManager::GetLocalisation(std::string_view id) const {
    // In debug mode a found text such as Play shows as [Play]; a missing one gets no brackets.
    if (const std::string* text = FindText(id)) return m_Debug ? engine::Format(kDebugText, *text) : *text;
    return MissingText(id);
}

// The result points into one of the two tables, so it must not be kept across a change of
// language.
const std::string* LocalisationManager::FindText(std::string_view id) const {
    // With no language loaded the English table is not tried either, and every key counts as
    // missing.
    if (!m_Loaded || !m_TextList) return nullptr;
    if (auto found = m_TextList->find(id); found != m_TextList->end()) return &found->second;
    // A translation that has not caught up with a new screen yet shows that screen in English.
    return EnglishText(id);
}

std::string LocalisationManager::Text(std::string_view id) {
    const LocalisationManager* manager = Instance().Get();
    return manager ? manager->GetLocalisation(id) : MissingText(id);
}

std::string LocalisationManager::Text(LocalisationEnum id) {
    return Text(engine::EnumToString(id));
}

std::string LocalisationManager::FormatNumber(int64_t value) const {
    // Held in a local variable because the view passed on below needs the string to stay alive. It
    // is empty while no language has been set, and the fallback's grouping is used then.
    const std::string locale = Locale();
    return engine::LocaleNumber::Grouped(locale.empty() ? kFallbackLanguage : std::string_view(locale), value);
}

std::string LocalisationManager::Number(int64_t value) {
    const LocalisationManager* manager = Instance().Get();
    return manager ? manager->FormatNumber(value) : engine::LocaleNumber::Grouped(kFallbackLanguage, value);
}

std::string LocalisationManager::MissingText(std::string_view id) {
    return engine::Format(kMissingText, id);
}

std::string LocalisationManager::GetLocalisation(LocalisationEnum id) const {
    return GetLocalisation(engine::EnumToString(id));
}

// Adds an s to the key for every count but 1: Coin stays Coin for 1 and becomes Coins for 0, 2 or
// -1. PluralKey is the one that follows the language's own plural categories.
std::string LocalisationManager::GetLocalisationPlural(std::string_view id, int32_t val) const {
    if (val == 1) return GetLocalisation(id);
    return GetLocalisation(std::string(id) + "s");
}

std::string LocalisationManager::GetLocalisationPlural(LocalisationEnum id, int32_t val) const {
    return GetLocalisationPlural(engine::EnumToString(id), val);
}

std::string LocalisationManager::GetLocalisationComponent(std::string_view id, const engine::Label* label) const {
    return GetLocalisation(id);
}

// A text whose placeholders do not suit the arguments is logged rather than thrown to the caller.
// The English text is tried next, and if that fails or is absent the first text is returned with
// its placeholders unfilled.
std::string LocalisationManager::FormatLocalisation(std::string_view id,
                                                    std::span<const engine::FormatArg> args) const {
    std::string text = GetLocalisation(id);
    try {
        return engine::Format(text, args);
    } catch (const engine::FormatError& error) {
        engine::Log::Error("[Localisation] the {} text of {} cannot be filled: {}", m_CurrentLanguage, id,
                           error.what());
    }
    if (const std::string* english = EnglishText(id)) {
        try {
            return engine::Format(*english, args);
        } catch (const engine::FormatError& error) {
            engine::Log::Error("[Localisation] the en text of {} cannot be filled: {}", id, error.what());
        }
    }
    return text;
}

const std::string* LocalisationManager::EnglishText(std::string_view id) const {
    if (m_CurrentLanguage == kFallbackLanguage) return nullptr;  // the text that failed was the English one
    // Read once and kept. A file that could not be read leaves an empty table, so the attempt is
    // not repeated at each lookup.
    if (!m_EnglishList) m_EnglishList = ReadLanguageFile(kFallbackLanguage).value_or(TextList{});
    auto found = m_EnglishList->find(id);
    return found == m_EnglishList->end() ? nullptr : &found->second;
}

bool LocalisationManager::HasLocalisation(std::string_view id) const {
    // A text found only in English counts as present, since GetLocalisation would show it.
    return FindText(id) != nullptr;
}

std::string LocalisationManager::PluralKey(std::string_view id, int64_t count) const {
    // The id Coin with the category one gives Coin_one; if the loaded table lacks that key, the
    // plain id is returned.
    std::string key = fmt::format("{}_{}", id, engine::Plurals::Category(Locale(), count));
    // Only the language's own forms: an English singular would read wrongly in a language that lacks the text.
    if (m_Loaded && m_TextList && m_TextList->contains(key)) return key;
    return std::string(id);
}

std::string LocalisationManager::Locale() const {
    return LocaleOf(m_CurrentLanguage);
}

std::string LocalisationManager::LocaleOf(std::string_view language) {
    static constexpr std::pair<std::string_view, std::string_view> kLocales[] = {
        {"us", "en_US"}, {"no", "nb"}, {"pt", "pt_PT"}, {"pt_br", "pt_BR"}, {"zh_cn", "zh_Hans"}, {"zh_tw", "zh_Hant"},
    };
    // A code that is not listed serves as its own locale: no becomes nb, while fr stays fr.
    for (const auto& [code, locale] : kLocales) {
        if (language == code) return std::string(locale);
    }
    return std::string(language);
}

int32_t LocalisationManager::GetScaledFontSize(int32_t fontSize) const {
    // Halves go to the even neighbour: at a scale of 0.5, size 25 makes 12.5 and gives 12, and
    // size 27 makes 13.5 and gives 14.
    return static_cast<int32_t>(engine::Mathf::RoundToEven(static_cast<float>(fontSize) * m_FontScale));
}

void LocalisationManager::PrepareDynamicFont(const engine::Font& font, int32_t unscaledFontSize) const {
    // Callers pass the unscaled size; the glyphs are drawn at the size GetScaledFontSize gives for
    // the current language.
    const int32_t size = GetScaledFontSize(unscaledFontSize);
    const std::string letters = GetLocalisation(kLetterListKey) + m_LetterListExtention;
    // Decoded into code points first, because one character can take several bytes in UTF-8.
    for (char32_t character : engine::Utf8::Decode(letters)) font.FontFor(character).Rasterise(character, size);
}

// Drops the loaded table alone: an English table already read stays for later lookups, and
// m_CurrentLanguage still names the old language until the caller sets it.
void LocalisationManager::PurgeLocalisation() {
    m_TextList.reset();
    m_Loaded = false;
}

}  // namespace game
