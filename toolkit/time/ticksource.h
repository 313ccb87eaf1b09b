#pragma once

class Timer;

// Where the timers of the screens get their ticks: the event loop's clock in
// the program, the test's own hand in tests, so that a whole game runs in
// milliseconds. Handed to the screens as their random source is.
class TickSource {
public:
    virtual ~TickSource() = default;
    // From now on, ticks `timer` once every interval of it; starting a timer
    // that runs already begins its interval anew.
    virtual void start(Timer &timer) = 0;
    // No more ticks for `timer`; a timer that does not run is left as it is.
    virtual void stop(Timer &timer) = 0;
};
