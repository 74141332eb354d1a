#pragma once
#include "engine/scene/Handle.h"

namespace engine {

class TypeInfo;

/// The base of everything that a Ref can hold: scene objects and components. Taking a slot in the current table
/// on construction; leaving it on destruction, which empties every Ref to it.
class Referent {
public:
    virtual ~Referent();
    Referent(const Referent&) = delete;
    Referent& operator=(const Referent&) = delete;

    Handle GetHandle() const { return m_Handle; }
    virtual const TypeInfo& GetType() const = 0;

protected:
    Referent();

private:
    Handle m_Handle;
};

}  // namespace engine
