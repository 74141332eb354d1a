/*
 * Builds the list of possible prizes each time the popup is shown. SetupUI picks the jackpot kind
 * of the moment, then walks the manager's categories in list order: plain ones go to the next free
 * grid through PopulatePanel, and the current jackpot only supplies an amount for the labels.
 * PopulatePanel clones a row template and a cell template, sizing cells so that the whole category
 * fits the grid's area. Templates, grids and labels come from the described fields, and a missing
 * one is skipped.
 */
#include "meta/mysterybox/MysteryBoxPrizePopup.h"

#include <algorithm>
#include <string>

#include "core/scene/Generic.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"
#include "meta/mysterybox/MysteryBoxManager.h"
#include "run/characters/CharacterManager.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(MysteryBoxPrizePopup, UIScreen) {
    FIELD(grids);
    FIELD(categoryItemTemplate);
    FIELD(prizeGridItem);
    FIELD(jackpotRootNormal);
    FIELD(jackpotRootDailyEvent);
    FIELD(jackpotPrizeLabels);
    FIELD(m_scrollView);
}

namespace {
using JackPot = MysteryBoxPrizeDistribution::eJackPotType;
constexpr std::string_view kTokenIconPrefix = "Icon_Chip_";
constexpr std::string_view kCellSprite = "Sprite";

// Callers test the result, since an object may carry no widget.
engine::Widget* WidgetOf(engine::SceneObject& object) {
    return object.GetComponent<engine::Widget>().Get();
}
}  // namespace

// The scroll position is reset last, once the rows it applies to have been rebuilt.
void MysteryBoxPrizePopup::ShowMenu() {
    UIScreen::ShowMenu();
    SetupUI();
    if (engine::ScrollView* scroll = m_scrollView.Get()) scroll->ResetPosition();
}

void MysteryBoxPrizePopup::SetupUI() {
    // Same test as in Rarities::ShouldBeIgnored, so the jackpot shown is the one that a draw can
    // give.
    const JackPot current =
        MysteryBoxPrizeDistribution::BoxBonusEventCurrent() ? JackPot::DailyEventJackpot : JackPot::NormalJackpot;
    if (engine::SceneObject* root = jackpotRootNormal.Get()) root->SetActive(current == JackPot::NormalJackpot);
    if (engine::SceneObject* root = jackpotRootDailyEvent.Get()) {
        root->SetActive(current == JackPot::DailyEventJackpot);
    }
    MysteryBoxManager* boxes = MysteryBoxManager::Instance().Get();
    if (!boxes) return;
    size_t nextGrid = 0;
    for (const auto& category : boxes->mysteryBoxPrizes.m_rarities) {
        // A null category is passed over before nextGrid moves, so it uses up no grid.
        if (!category) continue;
        if (category->jackpotType == JackPot::None) {
            // Continues rather than breaks, because a jackpot category may still follow in the
            // list.
            if (nextGrid >= grids.size()) continue;  // the popup has room for three plain categories
            if (engine::Grid* grid = grids[nextGrid++].Get()) PopulatePanel(*category, *grid);
        } else if (category->jackpotType == current) {
            if (category->prizes.empty() || !category->prizes.front()) continue;
            // The first prize stands for the whole jackpot category. Should several categories
            // have the current kind, the last one in the list sets the labels.
            const std::string amount = LocalisationManager::Number(category->prizes.front()->quantityMax);
            for (const engine::Ref<engine::Label>& label : jackpotPrizeLabels) {
                if (engine::Label* shown = label.Get()) shown->SetText(amount);
            }
        }
    }
}

// Rebuilds one category from nothing: old rows go first, so showing the popup again does not pile
// up duplicates.
void MysteryBoxPrizePopup::PopulatePanel(const MysteryBoxPrizeDistribution::Rarities& category, engine::Grid& grid) {
    engine::SceneObject* rowTemplate = prizeGridItem.Get();
    engine::SceneObject* cellTemplate = categoryItemTemplate.Get();
    if (!rowTemplate || !cellTemplate) return;
    Generic::DestroyChildren(grid.GetSceneObject());

    // The clone is activated explicitly, so the row template itself can stay inactive in the
    // scene.
    const auto makeRow = [&] {
        engine::Ref<engine::SceneObject> row =
            rowTemplate->Clone(engine::Ref<engine::SceneObject>(&grid.GetSceneObject()));
        Generic::ObjectAttach(row->GetTransform(), grid.GetTransform());
        row->SetActive(true);
        return row;
    };
    engine::Ref<engine::SceneObject> row = makeRow();
    engine::Grid* rowGrid = row->GetComponent<engine::Grid>().Get();
    // The first row tells how many cells fit on a line; without a grid on it kPrizesPerRow is
    // used. The lower bound of 1 protects the divisions below.
    const int perLine = std::max(rowGrid ? rowGrid->GetMaxPerLine() : kPrizesPerRow, 1);
    const int count = static_cast<int>(category.prizes.size());
    // Rounds up: 7 prizes at 3 per line give (7 + 2) / 3 = 3 rows, so an area 300 high leaves 100
    // per row. An empty category still counts as one row, which avoids dividing by zero.
    const int rows = std::max((count + perLine - 1) / perLine, 1);
    const engine::Widget* area = WidgetOf(grid.GetSceneObject());
    const int cellHeight = area ? area->GetHeight() / rows : 0;
    // Fewer prizes than a full line share the whole width: 2 prizes in an area 600 wide get 300
    // each.
    const int cellWidth = area ? area->GetWidth() / std::max(std::min(count, perLine), 1) : 0;

    const engine::Widget* cellShape = WidgetOf(*cellTemplate);
    // Width over height of the cell template, or square when there is no widget or no height to
    // divide by.
    const float ratio = cellShape && cellShape->GetHeight() > 0
                            ? static_cast<float>(cellShape->GetWidth()) / static_cast<float>(cellShape->GetHeight())
                            : 1.0f;
    int fittedWidth = cellWidth;
    int fittedHeight = cellHeight;
    // Fits the template's shape inside the slot without distortion. In a slot of 200 by 100, a
    // ratio of 0.5 gives 50 by 100, limited by height; in one of 100 by 100, a ratio of 2 gives
    // 100 by 50, limited by width.
    if (ratio * static_cast<float>(cellHeight) < static_cast<float>(cellWidth)) {
        fittedWidth = static_cast<int>(ratio * static_cast<float>(cellHeight));
    } else {
        fittedHeight = static_cast<int>(static_cast<float>(cellWidth) / ratio);
    }

    const CharacterManager* characters = CharacterManager::Instance().Get();
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    std::vector<engine::Grid*> rowGrids;
    const auto addRowGrid = [&](engine::SceneObject& object) {
        engine::Grid* layout = object.GetComponent<engine::Grid>().Get();
        if (!layout) return;
        // The grid steps by the full slot, while the cell widget takes the fitted size.
        layout->SetCellSize(static_cast<float>(cellWidth), static_cast<float>(cellHeight));
        rowGrids.push_back(layout);
    };
    addRowGrid(*row);
    int inRow = 0;
    for (const auto& prize : category.prizes) {
        if (!prize) continue;
        // A new row is made only when another prize needs it, so 6 prizes end with two full rows
        // and no empty third.
        if (inRow == kPrizesPerRow) {
            row = makeRow();
            addRowGrid(*row);
            inRow = 0;
        }
        engine::Ref<engine::SceneObject> cell = cellTemplate->Clone(row);
        if (engine::Widget* widget = WidgetOf(*cell)) widget->SetDimensions(fittedWidth, fittedHeight);
        if (engine::SceneObject* spriteObject = cell->FindChild(kCellSprite)) {
            if (engine::Sprite* sprite = spriteObject->GetComponent<engine::Sprite>().Get()) {
                if (prize->m_atlas) sprite->SetAtlas(prize->m_atlas);
                // Matches the text anywhere in the sprite name. Token prizes take the graphic that
                // the character manager names; without a manager the table's own sprite stays.
                const bool token = prize->m_atlasSprite.find(kTokenIconPrefix) != std::string::npos;
                sprite->SetSpriteName(token && characters ? characters->TokenGraphicName() : prize->m_atlasSprite);
            }
        }
        if (engine::Label* label = cell->GetComponentInChildren<engine::Label>(true).Get(); label && localisation) {
            label->SetText(
                localisation->FormatLocalisation("MysteryBox_Prize", localisation->FormatNumber(prize->quantityMax),
                                                 localisation->GetLocalisationPlural(prize->m_Id, prize->quantityMax)));
        }
        Generic::ObjectAttach(cell->GetTransform(), row->GetTransform());
        cell->SetActive(true);
        ++inRow;
    }
    // The last row may be partly filled, so its line length becomes the number of cells it really
    // holds.
    if (!rowGrids.empty()) rowGrids.back()->SetMaxPerLine(inRow);
    // Layout waits until every cell is attached and the line length is set. The outer grid, which
    // places the rows, comes last.
    for (engine::Grid* layout : rowGrids) layout->Reposition();
    grid.Reposition();
}

}  // namespace game
