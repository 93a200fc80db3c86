/*
 * Keeps the test hooks as process-wide atomics: countdowns for image creation, write contexts and
 * tile allocation, a one-shot invalid flag, and a budget override in which 0 means the standard
 * value. The test namespace arms them, and the detail functions ask and consume them.
 */
#include "pximaging/test_hooks.h"

#include <atomic>

#include "hook_state.h"

namespace Pixmo {

namespace {

// Counts operations down to the one that fails; 0 when disarmed.
class Countdown {
public:
    void arm(int nth) { m_left.store(nth > 0 ? nth : 0); }
    // Whether this operation is the one that fails.
    bool fires() {
        int left = m_left.load();
        // The value drops only while it is positive, so a disarmed counter stays at 0, and
        // concurrent callers each take a different count. Only the caller that took it from 1
        // fires. For example, after arm(2) the first call sees 2 and answers false, the second
        // sees 1 and answers true, and later calls see 0.
        while (left > 0 && !m_left.compare_exchange_weak(left, left - 1)) {
        }
        return left == 1;
    }

private:
    std::atomic<int> m_left{0};
};

Countdown imageCreation;
Countdown writeContext;
Countdown tileAllocation;
std::atomic<bool> nextImageInvalid{false};
std::atomic<std::size_t> plainBudget{0};

}  // namespace

namespace detail {

bool imageCreationFails() { return imageCreation.fires(); }
// The exchange clears the flag, so only one image is marked.
bool newImageIsInvalid() { return nextImageInvalid.exchange(false); }
bool writeContextFails() { return writeContext.fires(); }
bool tileAllocationFails() { return tileAllocation.fires(); }
std::size_t plainTileBudget(std::size_t standard) {
    const std::size_t set = plainBudget.load();
    // A set budget of 0 is the same as none set.
    return set != 0 ? set : standard;
}

}  // namespace detail

namespace test {

void failImageCreation(int nth) { imageCreation.arm(nth); }
void markNextImageInvalid() { nextImageInvalid.store(true); }
void failWriteContext(int nth) { writeContext.arm(nth); }
void failTileAllocation(int nth) { tileAllocation.arm(nth); }
void setPlainTileBudget(std::size_t bytes) { plainBudget.store(bytes); }

void reset() {
    imageCreation.arm(0);
    writeContext.arm(0);
    tileAllocation.arm(0);
    nextImageInvalid.store(false);
    plainBudget.store(0);
}

}  // namespace test

}  // namespace Pixmo
