/*
 * Asks the table for a new layout each frame, and looks the table up while the reference is empty.
 */
#include "ui/store/TableRefresher.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Table.h"

namespace game {

DESCRIBE(TableRefresher, engine::Component) {}

void TableRefresher::OnFrame() {
    if (!m_Table) m_Table = GetSceneObject().GetComponent<engine::Table>();
    if (engine::Table* table = m_Table.Get()) table->RepositionLater();
}

}  // namespace game
