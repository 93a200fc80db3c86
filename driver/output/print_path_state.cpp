/*
 * Hands out the single module-wide print path state, created on first use.
 */
#include "output/print_path_state.h"

PrintPathState& print_path_state() {
    static PrintPathState state;
    return state;
}
