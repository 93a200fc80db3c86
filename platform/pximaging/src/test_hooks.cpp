#include "pximaging/test_hooks.h"

#include <atomic>

#include "hook_state.h"

namespace Pixmo {

namespace {

// Counts operations down to the one that fails; 0 when disarmed.
class Countdown {
public:
    void arm(int nth) { left_.store(nth > 0 ? nth : 0); }
    // Whether this operation is the one that fails.
    bool fires() {
        int left = left_.load();
        while (left > 0 && !left_.compare_exchange_weak(left, left - 1)) {
        }
        return left == 1;
    }

private:
    std::atomic<int> left_{0};
};

Countdown imageCreation;
Countdown writeContext;
Countdown tileAllocation;
std::atomic<bool> nextImageInvalid{false};

}  // namespace

namespace detail {

bool imageCreationFails() { return imageCreation.fires(); }
bool newImageIsInvalid() { return nextImageInvalid.exchange(false); }
bool writeContextFails() { return writeContext.fires(); }
bool tileAllocationFails() { return tileAllocation.fires(); }

}  // namespace detail

namespace test {

void failImageCreation(int nth) { imageCreation.arm(nth); }
void markNextImageInvalid() { nextImageInvalid.store(true); }
void failWriteContext(int nth) { writeContext.arm(nth); }
void failTileAllocation(int nth) { tileAllocation.arm(nth); }

void reset() {
    imageCreation.arm(0);
    writeContext.arm(0);
    tileAllocation.arm(0);
    nextImageInvalid.store(false);
}

}  // namespace test

}  // namespace Pixmo
