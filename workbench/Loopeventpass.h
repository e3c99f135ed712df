// The event pass of a loop over traces that runs on the window's thread: offered once per item,
// it lets pending events other than the user's input through whenever PASS_INTERVAL has gone by
// since the last pass, so the windows repaint while the user can start nothing else. Looking at
// the clock only every few items keeps the offer nearly free.
#pragma once

#include <chrono>
#include <cstdint>

class LoopEventPass {
public:
    static constexpr std::chrono::milliseconds PASS_INTERVAL{10};

    LoopEventPass();

    void operator()()
    {
        if ((++offers_ & (kOffersPerClockRead - 1)) == 0)
            PassWhenDue();
    }

private:
    static constexpr std::uint32_t kOffersPerClockRead = 64;

    void PassWhenDue();

    std::uint32_t offers_ = 0;
    std::chrono::steady_clock::time_point lastPass_;
};
