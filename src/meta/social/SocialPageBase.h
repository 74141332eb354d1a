#pragma once
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Panel;
class SceneObject;
class Table;
}  // namespace engine

namespace game {

class BKGrid;

/// One page of the social menu. It shows its connected layout while the player is signed in to the social
/// network and asks the backend for its rows then; otherwise it shows the not-connected layout and asks nothing.
/// Its rows are destroyed whenever the page goes inactive, so each showing starts from fresh data.
class SocialPageBase : public engine::Component {
    DESCRIBED(SocialPageBase);

public:
    void OnEnabled() override;
    void OnDisabled() override;

    /// Picks the layout and, signed in, starts the page's requests.
    virtual void _SetupMenu();
    /// Shows the connected layout; a page's own version calls this first and then asks for its data.
    virtual void OnConnected();

    void _DisplayError(std::string_view text);
    static bool _LoggedIn();
    /// The connect button of the not-connected layout; signing in is the settings' and prompts' business.
    void ConnectPressed() {}
    /// The reply to a social-network connect request.
    void _FacebookCallback(bool connected, std::string_view error);

    // Authored.
    engine::Ref<engine::SceneObject> m_Connected;
    engine::Ref<engine::SceneObject> m_NotConnected;
    engine::Ref<engine::SceneObject> m_LoadingIndicator;
    engine::Ref<engine::Label> m_ErrorLabel;
    engine::Ref<engine::SceneObject> m_ListTemplate;
    engine::Ref<BKGrid> m_BKGrid;
    engine::Ref<engine::Table> m_ItemTable;
    engine::Ref<engine::SceneObject> m_DragControll;
    /// The not-connected layout's message: it asks the player to sign in, or says that this platform offers no
    /// social sign-in, so that nobody is asked for what they cannot do.
    engine::Ref<engine::Label> m_NotConnectedMessage;

    static constexpr std::string_view kSignInText = "Social_NotConnected";
    static constexpr std::string_view kNoSignInText = "Social_SignInNotOffered";

protected:
    /// The object under which rows go: the grid's, else the table's.
    engine::SceneObject* RowParent() const;
    void DestroyRows();
    void ShowLoading(bool show);
    /// Lays the rows out, puts the list back at its start and lowers it by `offset`.
    void RepositionRows(float offset);
    /// The panel that this page sits in.
    engine::Panel* OwnPanel() const;
};

}  // namespace game
