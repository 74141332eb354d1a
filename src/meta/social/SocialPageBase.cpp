/*
 * Drives the parts shared by the social pages: the choice between connected and not-connected
 * layouts, the loading and error displays, and the rows. Enabling the page resets it and runs
 * _SetupMenu, which calls the virtual OnConnected when the player is signed in. A derived page
 * requests its data there, then ends the loading state by building rows or calling _DisplayError.
 * The authored references are checked before use, so a page may leave some of them unset.
 */
#include "meta/social/SocialPageBase.h"

#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Table.h"
#include "store/prompts/FacebookLoginManager.h"
#include "ui/lists/BKGrid.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(SocialPageBase, engine::Component) {
    FIELD(m_Connected);
    FIELD(m_NotConnected);
    FIELD(m_LoadingIndicator);
    FIELD(m_ErrorLabel);
    FIELD(m_ListTemplate);
    FIELD(m_BKGrid);
    FIELD(m_ItemTable);
    FIELD(m_DragControll);
    FIELD(m_NotConnectedMessage);
    METHOD(ConnectPressed);
}

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(show);
}
}  // namespace

// The error and the drag control are reset before _SetupMenu, because the requests it starts may
// switch them on again.
void SocialPageBase::OnEnabled() {
    if (engine::Label* error = m_ErrorLabel.Get()) error->GetSceneObject().SetActive(false);
    Show(m_DragControll, false);
    _SetupMenu();
}

void SocialPageBase::OnDisabled() {
    if (m_BKGrid.Get()) DestroyRows();
}

void SocialPageBase::_SetupMenu() {
    if (_LoggedIn()) {
        Show(m_Connected, true);
        Show(m_NotConnected, false);
        // The indicator goes on before OnConnected, so that a reply arriving at once can still
        // turn it off.
        ShowLoading(true);
        OnConnected();
    } else {
        Show(m_NotConnected, true);
        Show(m_Connected, false);
        ShowLoading(false);
        if (engine::Label* message = m_NotConnectedMessage.Get()) {
            // The wording depends on the platform: no sign-in service, or one that isn't
            // available, selects the text that doesn't ask for a sign-in.
            const engine::SocialSignIn* signIn = engine::World::Get().GetPlatform().socialSignIn.get();
            const bool offered = signIn && signIn->IsAvailable();
            message->SetText(LocalisationManager::Text(offered ? kSignInText : kNoSignInText));
        }
    }
}

// Sets the layout again although _SetupMenu has done so, because _FacebookCallback comes here
// directly from the not-connected layout.
void SocialPageBase::OnConnected() {
    Show(m_NotConnected, false);
    Show(m_Connected, true);
}

void SocialPageBase::_DisplayError(std::string_view text) {
    ShowLoading(false);
    if (engine::Label* error = m_ErrorLabel.Get()) {
        error->GetSceneObject().SetActive(true);
        error->SetText(text);
    }
}

bool SocialPageBase::_LoggedIn() {
    const FacebookLoginManager* login = FacebookLoginManager::Singleton().Get();
    return login && login->IsLoggedIn();
}

// An error is only logged and the layout stays as it was. Otherwise the reply's flag isn't enough:
// the login manager must agree before any data is requested.
void SocialPageBase::_FacebookCallback(bool connected, std::string_view error) {
    if (!error.empty()) {
        engine::Log::Error("FacebookLoginError: {}", error);
        return;
    }
    if (connected && _LoggedIn()) OnConnected();
}

// The grid wins when both are set. With neither the result is null, which callers have to check.
engine::SceneObject* SocialPageBase::RowParent() const {
    if (BKGrid* grid = m_BKGrid.Get()) return &grid->GetSceneObject();
    if (engine::Table* table = m_ItemTable.Get()) return &table->GetSceneObject();
    return nullptr;
}

void SocialPageBase::DestroyRows() {
    engine::SceneObject* parent = RowParent();
    if (!parent) return;
    // Rows leave the parent at once, so a rebuild in the same frame numbers and lays out only the new ones.
    const std::vector<engine::SceneObject*> rows = parent->GetChildren();
    // The loop walks a copy of the child list, since SetParent takes each row out of the parent's
    // own list.
    for (engine::SceneObject* row : rows) {
        row->SetActive(false);
        row->SetParent({}, false);
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(row));
    }
}

void SocialPageBase::ShowLoading(bool show) {
    Show(m_LoadingIndicator, show);
}

void SocialPageBase::RepositionRows(float offset) {
    if (engine::Table* table = m_ItemTable.Get()) table->Reposition();
    if (BKGrid* grid = m_BKGrid.Get()) {
        // The reset comes before the shift, so offsets don't add up over rebuilds: with an offset
        // of 40 the list sits 40 below its start each time, not 80 after the second.
        grid->ResetPosition();
        engine::Transform& transform = grid->GetTransform();
        transform.SetLocalPosition(transform.GetLocalPosition() - glm::vec3(0, offset, 0));
    }
}

engine::Panel* SocialPageBase::OwnPanel() const {
    return GetSceneObject().FindComponentInParent<engine::Panel>(true);
}

}  // namespace game
