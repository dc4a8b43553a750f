/*
 * Holds the installed factory and one shared instance in function-local statics. The shared
 * instance is made through the factory on demand, dropped when the factory is replaced, and cannot
 * be made before one is installed.
 */
#include "services/Utils.h"

#include <stdexcept>

#include "engine/Error.h"

namespace {

std::function<std::shared_ptr<Utils>()>& factory() {
    static std::function<std::shared_ptr<Utils>()> f;
    return f;
}

std::shared_ptr<Utils>& shared() {
    static std::shared_ptr<Utils> s;
    return s;
}

}  // namespace

Utils* Utils::sharedUtils() {
    if (!shared()) shared() = create();
    return shared().get();
}

std::shared_ptr<Utils> Utils::create() {
    if (!factory()) throw engine::LogicError("Utils: no implementation installed");
    return factory()();
}

void Utils::setFactory(std::function<std::shared_ptr<Utils>()> f) {
    factory() = std::move(f);
    shared().reset();
}
