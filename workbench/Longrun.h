// The long runs of the main window (export, import and pick comparison) process pending window
// events while they work, so the user can still reach the rest of the window. At most one of them
// runs at a time, and while one runs, whatever would free or replace what it reads (projects, the
// SEG-Y file, the record length, the definitions, the imported picks) stays unavailable. The guard
// knows which run is active and whether the user asked it to stop.
#pragma once

#include <functional>

enum class LongRunKind { None, Export, Import, PickComparison };

class LongRunGuard {
public:
    // Marks a run active for its lifetime; ending the scope ends the run, also when an exception
    // unwinds it.
    class Scope {
    public:
        Scope(Scope&& other) noexcept;
        Scope& operator=(Scope&&) = delete;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();
        // False when another run was active: this scope holds nothing.
        bool Holds() const { return guard_ != nullptr; }

    private:
        friend class LongRunGuard;
        explicit Scope(LongRunGuard* guard) : guard_(guard) {}
        LongRunGuard* guard_;
    };

    // Called whenever a run begins (started) or ends, with that run.
    void SetChangeHandler(std::function<void(LongRunKind kind, bool started)> handler) { changed_ = std::move(handler); }

    // Starts the run unless one is active already (then the scope holds nothing).
    [[nodiscard]] Scope Begin(LongRunKind kind);

    LongRunKind Active() const { return active_; }
    bool Running() const { return active_ != LongRunKind::None; }
    bool Running(LongRunKind kind) const { return active_ == kind; }

    // The user's answer to the active run's stop question: the run ends before its next item.
    void RequestStop() { stopRequested_ = Running(); }
    // Whether the active run should go on (no stop requested).
    bool Continuing() const { return Running() && !stopRequested_; }

    // The window was asked to close during the run: it closes once the run has ended.
    void RequestCloseAfterRun() { closeAfterRun_ = Running(); }
    bool CloseRequested() const { return closeAfterRun_; }
    // Whether a close waits for the end of the run; reading it clears the request.
    bool TakeCloseRequest();

    // "the export", "the import", "the pick comparison".
    static const char* Name(LongRunKind kind);

private:
    void End();

    LongRunKind active_ = LongRunKind::None;
    bool stopRequested_ = false;
    bool closeAfterRun_ = false;
    std::function<void(LongRunKind, bool)> changed_;
};
