#pragma once

namespace presslane {

class EventPump;

// Lets window events run while a long list is read, but only once per slice of the reader's own
// work instead of before every line: a round of the event loop repaints and relays out the list
// being filled, which costs far more than reading a line, so a round per line makes a list of
// thousands take minutes. A slice is shorter than a screen frame, so the window still repaints
// and answers clicks while it fills.
//
// A reader asks due() before each line; when it is true it puts the lines it has gathered into
// the list and calls run(), then checks whether the events changed what it is doing.
class SlicedPump {
public:
    static constexpr double kSliceSeconds = 0.008;

    explicit SlicedPump(EventPump& pump, double slice_seconds = kSliceSeconds);

    // True on the first call, and then once a slice has passed since events last ran.
    bool due();
    // Lets pending events run and starts a new slice. The caller's own state may have changed
    // when it returns (see EventPump).
    void run();

private:
    EventPump& pump_;
    double slice_;
    bool started_ = false;
    double slice_start_ = 0;
};

}  // namespace presslane
