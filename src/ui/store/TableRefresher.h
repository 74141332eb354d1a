#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Table;
}

namespace game {

/// Keeps the table on its object laid out every frame, for lists whose rows change size.
class TableRefresher final : public engine::Component {
    DESCRIBED(TableRefresher);

public:
    void OnFrame() override;

private:
    engine::Ref<engine::Table> m_Table;
};

}  // namespace game
