/*
 * Connects a component to the runtime's services: delayed calls and sequences go to the scheduler,
 * log lines to the log, and calls by name through the type's registered operations. The runtime is
 * reached through the owning object, so these need an attached component; enabling and the active
 * check also cope with having no object.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

Runtime& Component::runtime() const {
    return object_->runtime();
}

const TypeInfo* Component::type() const {
    // `typeid(*this)` yields the most derived type, so a derived component finds its own entry
    // rather than its base's.
    return Registry::instance().byType(typeid(*this));
}

std::string Component::typeName() const {
    const TypeInfo* t = type();
    return t ? t->name : std::string(typeid(*this).name());
}

void Component::setEnabled(bool on) {
    // Setting the same state again stops here, so the runtime hears only of real changes.
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) runtime().componentEnabledChanged(*this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::invoke(std::string_view operation, float delaySeconds) {
    // The scheduler gets an absolute time: a delay of 1.5 asked for at 12.0 is due at 13.5.
    runtime().scheduler().invoke(*this, std::string(operation),
                                 runtime().time().time + static_cast<double>(delaySeconds));
}

const std::string* Component::opName(const MemberId& member) const {
    const TypeInfo* t = type();
    if (const OpInfo* op = t ? t->opFor(member) : nullptr) return &op->name;
    log("An operation of " + typeName() + " was called by its member, but " + typeName() +
        " does not declare it as an operation.");
    return nullptr;
}

void Component::cancelInvoke() {
    runtime().scheduler().cancel(*this);
}

void Component::cancelInvoke(std::string_view operation) {
    runtime().scheduler().cancel(*this, operation);
}

bool Component::isInvoking(std::string_view operation) const {
    return runtime().scheduler().pending(*this, operation);
}

void Component::startSequence(Sequence sequence) {
    runtime().scheduler().start(*this, std::move(sequence), runtime().time().time);
}

void Component::stopSequences() {
    runtime().scheduler().stopSequences(*this);
}

bool Component::call(std::string_view operation, const Arg& arg) {
    const TypeInfo* t = type();
    if (!t) return false;
    ArgKind k = argKind(arg);
    // Game code: a throw is dealt with as for any hook, and the call still counts as made.
    auto run = [this](const OpInfo& op, const Arg& a) {
        runtime().guarded(this, op.name, [&] { op.call(*this, a); });
        return true;
    };
    // Exact argument kinds are tried across all operations of that name before any conversion.
    // Given int 3, an int overload wins; failing that, a float one receives 3.0. A float is never
    // turned into an int.
    for (const OpInfo* op : t->opsNamed(operation))
        if (op->arg == k) return run(*op, arg);
    // An int handed to an operation that takes a float is still a number.
    if (k == ArgKind::Int)
        for (const OpInfo* op : t->opsNamed(operation))
            if (op->arg == ArgKind::Float)
                return run(*op, Arg(static_cast<float>(std::get<int>(arg))));
    return false;
}

void Component::log(const std::string& line) const {
    runtime().log().write(line);
}

}  // namespace engine
