/*
 * Turns an exception caught around a callback into a counted log entry; the component form only
 * works out the place name and hands over to the general one.
 */
#include "engine/scene/GuardedCall.h"
#include "engine/scene/ReportException.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace engine {

void ReportCallbackException(const TypeInfo& type, Ref<Component> component, std::string_view what,
                             std::exception_ptr error) {
    // A callback may destroy its own component, so the object's name is read only when Get() still
    // finds the target.
    const Component* target = component.Get();
    const std::string where = target ? fmt::format("{}.{} on {}", type.Name(), what, target->GetName())
                                     : fmt::format("{}.{} (destroyed by it)", type.Name(), what);
    ReportException(where, std::move(error));
}

void ReportException(std::string_view where, std::exception_ptr error) {
    if (World* world = World::Current()) world->CountException();
    try {
        // Rethrowing gives access to the exception's type: a std::exception is logged with its
        // details, while anything else thrown is logged by place alone.
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& exception) {
        Log::Exception(exception, where);
    } catch (...) {
        Log::UnknownException(where);
    }
}

}  // namespace engine
