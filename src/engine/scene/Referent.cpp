/*
 * Registers an object with the table that is current when it is built, and removes it from the one
 * that is current when it dies.
 */
#include "engine/scene/Referent.h"

#include <stdexcept>

#include "engine/scene/Ref.h"
#include "engine/scene/ReferentTable.h"

namespace engine {

Referent::Referent() {
    ReferentTable* table = ReferentTable::Current();
    if (!table) throw std::logic_error("objects and components need a current World");
    m_Handle = table->Add(this);
}

Referent::~Referent() {
    // Remove skips a handle whose generation differs, so a table that never held this object is
    // left as it was.
    if (ReferentTable* table = ReferentTable::Current()) table->Remove(m_Handle);
}

void ThrowDeadRef(const char* typeName) {
    throw DeadRefError(fmt::format("followed an empty Ref<{}>: its target was destroyed or never set", typeName));
}

}  // namespace engine
