#include "common/sliced_pump.h"

#include "common/event_pump.h"

namespace presslane {

SlicedPump::SlicedPump(EventPump& pump, double slice_seconds)
    : pump_(pump), slice_(slice_seconds) {}

bool SlicedPump::due() { return !started_ || pump_.steady_seconds() - slice_start_ >= slice_; }

void SlicedPump::run() {
    pump_.process_pending();
    // The slice starts after the round, so that the time the events took is not taken for work.
    started_ = true;
    slice_start_ = pump_.steady_seconds();
}

}  // namespace presslane
