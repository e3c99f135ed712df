/*
 * Runs begin through Begin, which hands out a move-only Scope; the Scope's destructor ends the
 * run.
 */
#include "workbench/Longrun.h"

LongRunGuard::Scope::Scope(Scope&& other) noexcept : guard_(other.guard_)
{
    // Clearing the moved-from scope makes only one scope end the run.
    other.guard_ = nullptr;
}

LongRunGuard::Scope::~Scope()
{
    if (guard_)
        guard_->End();
}

LongRunGuard::Scope LongRunGuard::Begin(LongRunKind kind)
{
    // A nested Begin gets an empty scope, and destroying that scope leaves the active run alone.
    if (Running() || kind == LongRunKind::None)
        return Scope(nullptr);
    active_ = kind;
    stopRequested_ = false;
    if (changed_)
        changed_(kind, true);
    return Scope(this);
}

void LongRunGuard::End()
{
    // Kept before clearing, so the handler learns which run ended.
    const LongRunKind ended = active_;
    active_ = LongRunKind::None;
    stopRequested_ = false;
    if (changed_)
        changed_(ended, false);
}

bool LongRunGuard::TakeCloseRequest()
{
    const bool requested = closeAfterRun_;
    closeAfterRun_ = false;
    return requested;
}

const char* LongRunGuard::Name(LongRunKind kind)
{
    switch (kind) {
    case LongRunKind::Export: return "the export";
    case LongRunKind::Import: return "the import";
    case LongRunKind::PickComparison: return "the pick comparison";
    default: return "";
    }
}
