/*
 * Runs a token hunt over three calendar weeks and decides when its prizes are due. OnStarted loads
 * the saved counters into _counter and fixes _week; TokenCollected then raises that week's counter
 * up to its target, and the saved overall total without a limit. Reaching the week's target sets
 * _huntPrizeEarned, which CollectPrize clears as it pays out. The grand prize has no such flag:
 * whether it is due is worked out on each call from the saved total and the user's purchases.
 */
#include "meta/hunt/WeeklyHuntManager.h"

#include <algorithm>

#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/log/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/FormatArg.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "meta/hunt/CelebrityScoopEndFlow.h"
#include "run/characters/CharacterManager.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/UIScreen.h"

namespace game {

DESCRIBE(WeeklyHuntData, void) {
    FIELD(m_Id);
    FIELD(m_tokenQuantity);
    FIELD(m_atlasSprite);
    FIELD(m_rewardQuantity);
    FIELD(m_RewardProductOverride);
}

DESCRIBE(ScoopPrizeData, void) {
    FIELD(ItemName);
    FIELD(DisplaySprite);
    FIELD(ProductCategory);
    FIELD(IsOutfit);
    FIELD(m_AvailableLocalization);
    FIELD(m_UnlockedLocalization);
    FIELD(m_AvailableSupportStrings);
    FIELD(m_UnlockedSupportStrings);
}

// Only the authored settings are listed. The run-time members stay out; OnStarted rebuilds the
// week and the counters from the clock and the user's settings.
DESCRIBE(WeeklyHuntManager, engine::Component) {
    FIELD(HuntStartDateWorld);
    FIELD(HuntStartDateChina);
    FIELD(WeeklyHuntDurationDays);
    FIELD(WeeklyHuntGrandPrizeTokenQuantity);
    FIELD(m_huntData);
    FIELD(AdditionalDiscountIDs);
    FIELD(m_ScoopPrize);
}

namespace {

using TamNetClient::Rumblerun2::StoreItems::ItemReferenceReward;

// Passed to GetTimeLeftAsString in place of a week number.
constexpr int32_t kWholeHunt = -1;

// Gives an empty string while there is no LocalisationManager, so callers need no check of their
// own.
template <class... Args>
std::string Format(std::string_view key, const Args&... args) {
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    return texts ? texts->FormatLocalisation(key, args...) : std::string();
}

/// "{0} days" in the form that the count takes.
std::string DaysText(int64_t days) {
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    return texts ? texts->FormatCount("Days", days) : std::string();
}

std::string FormatWithSupport(LocalisationEnum id, const std::vector<LocalisationEnum>& support) {
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    if (!texts) return {};
    std::vector<std::string> values;
    values.reserve(support.size());
    for (LocalisationEnum key : support) values.push_back(texts->GetLocalisation(key));
    // The arguments are built only once values is complete, so an argument that refers to its
    // string is not left behind by a growing vector.
    std::vector<engine::FormatArg> args;
    args.reserve(values.size());
    for (const std::string& value : values) args.emplace_back(value);
    return texts->FormatLocalisation(engine::EnumToString(id), std::span<const engine::FormatArg>(args));
}

User* Store() {
    return User::Instance().Get();
}

bool Owns(int32_t id) {
    User* user = Store();
    return user && user->CheckPurchase(id);
}

// Without a user the result is 0, which reads as no progress.
int32_t ReadInt(std::string_view key) {
    int32_t value = 0;
    if (User* user = Store()) user->GetSetting(key, value);
    return value;
}

/// The stored counter of a week from 1 to 3.
std::string_view CountKey(int32_t week) {
    static constexpr std::array<std::string_view, WeeklyHuntManager::kMaxWeeks> kCountKeys = {
        "HuntCount1", "HuntCount2", "HuntCount3"};
    // The index is not checked here, so week must be 1 to 3; week 0 would wrap to a huge index.
    // The callers loop over that range or test _week first.
    return kCountKeys[static_cast<size_t>(week - 1)];
}

/// "HH:mm:ss" of a span, hours within the day.
std::string ClockText(const engine::TimeSpan& span) {
    // Negative spans become 0. For example 5025 seconds give 01:23:45, while 25 hours would show
    // 01:00:00, so longer spans need their days shown in another way.
    const int64_t seconds = std::max<int64_t>(span.Ticks() / engine::TimeSpan::kTicksPerSecond, 0);
    return fmt::format("{:02}:{:02}:{:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
}

// Drops the part day: 2 days and 3 hours give 2. GetTimeLeftAsString adds 1, so that the day under
// way counts as well.
int32_t WholeDays(const engine::TimeSpan& span) {
    return static_cast<int32_t>(span.Ticks() / engine::TimeSpan::kTicksPerDay);
}

}  // namespace

std::string ScoopPrizeData::AvailableString() const {
    return FormatWithSupport(m_AvailableLocalization, m_AvailableSupportStrings);
}

std::string ScoopPrizeData::UnlockedString() const {
    return FormatWithSupport(m_UnlockedLocalization, m_UnlockedSupportStrings);
}

WeeklyHuntManager::WeeklyHuntManager() {
    m_huntData.resize(kMaxWeeks);
    // Unauthored start dates are the day the hunt was made.
    if (engine::World::Current()) {
        HuntStartDateWorld = DateTimeProperty(LocalNow().Date());
        HuntStartDateChina = HuntStartDateWorld;
    }
}

void WeeklyHuntManager::OnStarted() {
    User* user = Store();
    int64_t storedStart = -1;
    if (user) user->GetSetting(kStartKey, storedStart);
    const int64_t start = HuntStartDateWorld.GetEpoch();
    // A start date other than the stored one means a new hunt, so the week counters and the
    // overall total go back to 0. This has to come before the reads below, or the old hunt's
    // progress would be loaded.
    if (user && storedStart != start) {
        user->SetSetting(kStartKey, start);
        for (int32_t week = 1; week <= kMaxWeeks; ++week) user->SetSetting(CountKey(week), 0);
        user->SetSetting(kOverallKey, 0);
    }
    for (int32_t week = 1; week <= kMaxWeeks; ++week) _counter[week - 1] = ReadInt(CountKey(week));
    overallCount = ReadInt(kOverallKey);
    // _week is taken once here, and tokens and the week prize go by it. GetCurrentWeek asks the
    // clock on each call, so the two can differ when a week ends during play.
    _week = GetCurrentWeek();
    SetupHudCounter();
    Wispcat::AddFunction(kInstantCompleteSlot, "Instant Complete Weekly Hunt",
                         [self = engine::Ref<WeeklyHuntManager>(this)] {
                             if (WeeklyHuntManager* hunt = self.Get()) hunt->InstantCompleteWeek();
                         });
}

void WeeklyHuntManager::SetupHudCounter() {
    UI* ui = UI::Instance().Get();
    engine::Label* label = ui ? ui->GetLabel(kHudCounterLabel) : nullptr;
    if (!label) return;
    engine::SceneObject* counter = label->GetSceneObject().GetParent();
    if (!counter) counter = &label->GetSceneObject();
    // When the hunt is over or the week was already complete at the start, the counter is hidden
    // and _hudCounterLabel stays empty, which turns UpdateHudLabel into a no-op. A week completed
    // later in play keeps its counter, showing for instance 20 / 20.
    if (_week > kMaxWeeks || IsComplete()) {
        counter->SetActive(false);
        counter->GetTransform().SetParent(nullptr);
        return;
    }
    counter->SetActive(true);
    _hudCounterLabel = engine::Ref<engine::Label>(label);
    UpdateHudLabel();
}

void WeeklyHuntManager::UpdateHudLabel() {
    if (engine::Label* label = _hudCounterLabel.Get()) {
        // GetCounter takes an index from 0 and GetTarget a week from 1, hence the - 1 on one side
        // only.
        label->SetText(fmt::format("{} / {}", LocalisationManager::Number(GetCounter(_week - 1)),
                                   LocalisationManager::Number(GetTarget(_week))));
    }
}

// Raises the current week to its target and marks its prize as waiting, in memory and in the
// settings. The overall total is not touched, so this does not bring the grand prize closer.
void WeeklyHuntManager::InstantCompleteWeek() {
    if (_week < 1 || _week > kMaxWeeks) return;
    _counter[_week - 1] = GetTarget(_week);
    UpdateHudLabel();
    if (IsComplete()) _huntPrizeEarned = true;
    if (User* user = Store()) user->SetSetting(CountKey(_week), _counter[_week - 1]);
}

engine::DateTime WeeklyHuntManager::LocalNow() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    // The offset is the one valid at this moment, so daylight saving time is followed. The result
    // is meant for comparison with the authored start date, not with UTC values.
    return engine::DateTime(utc + clock.UtcOffsetTicks(utc));
}

// Returns the first week whose end lies after now. With 7 days a week, day 6 after the start is
// week 1, day 7 is already week 2, and from day 21 on the result is 4, which stands for a finished
// hunt. A time before the start also gives week 1.
int32_t WeeklyHuntManager::GetCurrentWeek() const {
    const int64_t now = LocalNow().Ticks();
    const engine::DateTime start = HuntStartDateWorld.Time();
    for (int32_t week = 1; week <= kMaxWeeks; ++week) {
        if (now < start.AddDays(static_cast<double>(week) * WeeklyHuntDurationDays).Ticks()) return week;
    }
    return kMaxWeeks + 1;
}

// The pointer leads into m_huntData and is valid only until that vector changes. Weeks outside the
// records, such as 4 after the hunt, give null, which the getters turn into 0 or an empty string.
const WeeklyHuntData* WeeklyHuntManager::Week(int32_t week) const {
    if (week < 1 || week > static_cast<int32_t>(m_huntData.size())) return nullptr;
    return &m_huntData[week - 1];
}

// A finished hunt counts as complete. So does a week without a record, because its target is 0.
bool WeeklyHuntManager::IsComplete() const {
    if (_week > kMaxWeeks) return true;
    return GetCounter(_week - 1) >= GetTarget(_week);
}

bool WeeklyHuntManager::AreAllWeeksDone() const {
    return _week > kMaxWeeks;
}

int32_t WeeklyHuntManager::GetTarget(int32_t week) const {
    const WeeklyHuntData* data = Week(week);
    return data ? data->m_tokenQuantity : 0;
}

int32_t WeeklyHuntManager::GetCounter(int32_t weekIdx) const {
    if (weekIdx < 0 || weekIdx >= kMaxWeeks) return 0;
    return _counter[weekIdx];
}

std::string WeeklyHuntManager::GetPrizeImage(int32_t i) const {
    const WeeklyHuntData* data = Week(i);
    return data ? data->m_atlasSprite : std::string();
}

std::string WeeklyHuntManager::GetPrizeName(int32_t i) const {
    const WeeklyHuntData* data = Week(i);
    if (!data) return {};
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    const std::string name = texts ? texts->GetLocalisationPlural(data->m_Id, data->m_rewardQuantity) : data->m_Id;
    return fmt::format("{} x {}", data->m_rewardQuantity, name);
}

int32_t WeeklyHuntManager::GetPrizeQuantity(int32_t week) const {
    if (m_huntData.empty()) return 0;
    // Unlike GetPrizeImage this clamps the week: with three records, week 4 gives the third week's
    // quantity, while the image would be empty.
    const int32_t clamped = std::clamp(week, 1, static_cast<int32_t>(m_huntData.size()));
    return m_huntData[clamped - 1].m_rewardQuantity;
}

const WeeklyHuntData* WeeklyHuntManager::GetCurrentHuntPrize() const {
    return Week(std::min(_week, kMaxWeeks));
}

void WeeklyHuntManager::TokenCollected() {
    if (_week > kMaxWeeks || _week < 1) {
        engine::Log::Warning("Should not be here. We can't collect tokens at the moment");
        return;
    }
    const bool wasComplete = IsComplete();
    int32_t& counter = _counter[_week - 1];
    // The counter stops at the target: with a target of 20, 19 becomes 20 and then stays there.
    counter = std::min(counter + 1, GetTarget(_week));
    UpdateHudLabel();
    // Only the token that crosses the target marks the prize as waiting. Without the wasComplete
    // test, each further token would make a collected prize due again.
    if (IsComplete() && !wasComplete) _huntPrizeEarned = true;
    User* user = Store();
    if (!user) return;
    // Past the target the week's counter no longer changes, so nothing is stored for it. The
    // overall total below still grows with each token.
    if (!wasComplete) user->SetSetting(CountKey(_week), counter);
    overallCount = user->IncrementSetting(kOverallKey, 1);
}

void WeeklyHuntManager::CollectPrize() {
    // The flag is cleared before the checks, so the prize stops waiting even when no record or
    // user is found and nothing is granted.
    _huntPrizeEarned = false;
    const WeeklyHuntData* data = Week(_week);
    User* user = Store();
    if (!data || !user) return;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kPrizeKeys = {{
        {"MysteryBox_Coin", "Currency_Coins"},
        {"MysteryBox_Board", "Boost_Skateboard"},
        {"MysteryBox_StartBoost", "Boost_BoostStart"},
        {"Gem", "Currency_Gems"},
    }};
    // The record's id selects the balance to raise; an id that is not in the table grants nothing.
    for (const auto& [id, key] : kPrizeKeys) {
        if (data->m_Id == id) user->AddToBalance(key, data->m_rewardQuantity);
    }
}

// Reads the stored total and not overallCount. With a grand-prize quantity of 30, a total of 29 is
// not enough and 30 is.
bool WeeklyHuntManager::IsOverallComplete() const {
    return ReadInt(kOverallKey) >= WeeklyHuntGrandPrizeTokenQuantity;
}

std::optional<std::string> WeeklyHuntManager::GetCurrentRewardProductName() const {
    const WeeklyHuntData* week = GetCurrentHuntPrize();
    // A week's own product takes precedence over the general grand prize, so the name can change
    // from week to week.
    if (week && !week->m_RewardProductOverride.empty()) return week->m_RewardProductOverride;
    if (!m_ScoopPrize) return std::nullopt;
    return m_ScoopPrize->ItemName;
}

StoreItemPtr WeeklyHuntManager::RewardProduct() {
    // Only a successful lookup is kept. A failed one is tried again on the next call, so a
    // catalogue that arrives late is still picked up. Once found, the product stays the same even
    // if the week's override would now name another.
    if (_rewardProduct) return _rewardProduct;
    const StoreManager* store = StoreManager::Instance().Get();
    const std::optional<std::string> name = GetCurrentRewardProductName();
    // m_ScoopPrize is needed even when the name comes from a week's override, because the category
    // is taken from it.
    if (!store || !name || !m_ScoopPrize) return nullptr;
    _rewardProduct = store->FindItemName(m_ScoopPrize->ProductCategory, *name);
    return _rewardProduct;
}

bool WeeklyHuntManager::WaitingToAwardOverallPrize() {
    if (!IsOverallComplete()) return false;
    const StoreItemPtr product = RewardProduct();
    if (!product) return false;
    // A product that holds a single reference is judged by the item it points to, so a user who
    // already has that item is not waiting for anything. A reference that finds no item counts as
    // still waiting. Products with several rewards, or with another kind of reward, are judged by
    // their own id below.
    if (product->Rewards && product->Rewards->size() == 1) {
        if (const auto* reference = dynamic_cast<const ItemReferenceReward*>(product->Rewards->front().get())) {
            const StoreManager* store = StoreManager::Instance().Get();
            const StoreItemPtr item = store ? store->FindItemFromReference(reference) : nullptr;
            return !item || !Owns(item->ItemId);
        }
    }
    return !Owns(product->ItemId);
}

// True while the grand prize would still bring the user something new. Owning the product or one
// of AdditionalDiscountIDs rules it out. After that a single referenced item not yet owned is
// enough: with two outfits of which one is owned the result is true, with both owned it is false.
// Rewards that are not references are passed over.
bool WeeklyHuntManager::CanUpsellReward() {
    const StoreItemPtr product = RewardProduct();
    if (!product || Owns(product->ItemId)) return false;
    if (std::any_of(AdditionalDiscountIDs.begin(), AdditionalDiscountIDs.end(), Owns)) return false;
    const StoreManager* store = StoreManager::Instance().Get();
    if (!store || !product->Rewards) return false;
    for (const auto& reward : *product->Rewards) {
        const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward.get());
        if (!reference) continue;
        const StoreItemPtr item = store->FindItemFromReference(reference);
        if (item && !Owns(item->ItemId)) return true;
    }
    return false;
}

// Marks the product as purchased first, which happens even if it has no rewards to wear. Then each
// referenced item that fits the selected character is written to that character's outfit setting.
// Items for other characters are not put on.
void WeeklyHuntManager::EquipReward(const StoreItemPtr& item) {
    StoreManager* store = StoreManager::Instance().Get();
    if (!item || !store) return;
    store->MarkAsPurchased(item);
    if (!item->Rewards) return;
    CharacterManager* characters = CharacterManager::Instance().Get();
    const int32_t selected = CharacterManager::CurrentIndex();
    const auto& names = CharacterManager::CharacterNames();
    for (const auto& reward : *item->Rewards) {
        const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward.get());
        if (!reference) continue;
        const StoreManager::StoreFrontPtr front = store->FindStoreFront(reference->StoreRef.value_or(""));
        const StoreItemPtr referenced = store->FindItemFromReference(reference);
        // Both lookups must succeed: the storefront's name goes into the setting's key and the
        // item's name becomes its value.
        if (!front || !referenced) continue;
        for (StoreItemExtensions::eAvatar character : StoreItemExtensions::GetCharacters(*referenced)) {
            // The index is checked against the names because it selects one of them for the key
            // two lines below.
            if (character != selected || character < 0 || character >= static_cast<int32_t>(names.size())) continue;
            if (User* user = Store()) {
                user->SetSetting(fmt::format("Outfit_{}_{}", names[character], front->Name.value_or("")),
                                 referenced->Name.value_or(""));
            }
            const CelebrityScoopEndFlow* endPage = CelebrityScoopEndFlow::Instance().Get();
            const bool onEndPage = endPage && UIScreen::TopScreen() == endPage;
            // The setting is written in either case; the reset is left out while the end page is
            // the top screen.
            if (characters && !onEndPage) characters->ResetCharacter();
        }
    }
}

std::string WeeklyHuntManager::GetTimeLeftAsString(int32_t week) const {
    const engine::DateTime start = HuntStartDateWorld.Time();
    const int64_t now = LocalNow().Ticks();
    if (week == kWholeHunt) {
        // The hunt's length follows the number of records, whereas the single weeks below are
        // limited by kMaxWeeks.
        const auto weeks = static_cast<double>(m_huntData.size());
        const int64_t end = start.AddDays(WeeklyHuntDurationDays * weeks).Ticks();
        // Once the hunt has ended the span is held at 0, so the clock text stays at 00:00:00
        // instead of going negative.
        const engine::TimeSpan left(std::max<int64_t>(end - now, 0));
        if (left.Ticks() <= engine::TimeSpan::kTicksPerDay) return Format("DailyChallenge_TimeVar", ClockText(left));
        return DaysText(WholeDays(left) + 1);
    }
    // A single week gives an empty string when it is out of range or already over. Up to one day
    // it is the bare clock text, beyond that a count of days: 2 days and 3 hours left read as 3
    // days.
    if (week < 1 || week > kMaxWeeks) return {};
    const int64_t end = start.AddDays(static_cast<double>(week) * WeeklyHuntDurationDays).Ticks();
    const engine::TimeSpan left(end - now);
    if (left.Ticks() <= 0) return {};
    if (left.Ticks() <= engine::TimeSpan::kTicksPerDay) return ClockText(left);
    return DaysText(WholeDays(left) + 1);
}

std::optional<std::string> WeeklyHuntManager::CelebrityScoopRewardProductName() const {
    if (!m_ScoopPrize) return std::nullopt;
    return m_ScoopPrize->ItemName;
}

std::optional<std::string> WeeklyHuntManager::CelebrityScoopRewardProductCategory() const {
    if (!m_ScoopPrize) return std::nullopt;
    return m_ScoopPrize->ProductCategory;
}

std::shared_ptr<engine::Image> WeeklyHuntManager::CelebrityScoopDisplaySprite() const {
    return m_ScoopPrize ? m_ScoopPrize->DisplaySprite : nullptr;
}

bool WeeklyHuntManager::CelebrityScoopPrizeIsOutfit() const {
    // Without prize data the prize passes for an outfit, the same as the default of IsOutfit.
    return !m_ScoopPrize || m_ScoopPrize->IsOutfit;
}

std::optional<std::string> WeeklyHuntManager::PrizeAvailableString() const {
    if (!m_ScoopPrize) return std::nullopt;
    return m_ScoopPrize->AvailableString();
}

std::optional<std::string> WeeklyHuntManager::PrizeUnlockedString() const {
    if (!m_ScoopPrize) return std::nullopt;
    return m_ScoopPrize->UnlockedString();
}

std::optional<std::string> WeeklyHuntManager::PrizeOfferString() const {
    if (!m_ScoopPrize) return std::nullopt;
    return LocalisationManager::Text(m_ScoopPrize->IsOutfit ? "Limited_Edition_Outfit" : "Limited_Edition_Board");
}

}  // namespace game
