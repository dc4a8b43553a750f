// SPDX-License-Identifier: MIT
// Turns readings of a real clock into whole frames of fixed length, so that a
// window plays exactly the frames a headless run of the same input plays,
// whatever the monitor's refresh rate. Time left over below one frame waits
// for the next reading. After a stall (a dragged window, a slow disk) a few
// frames catch up and the rest of the stall is dropped: the game slows down
// for a moment rather than jumping ahead.
#pragma once

#include <algorithm>

namespace engine {

class FrameStepper {
public:
    /// At most this many frames run for one reading (one presented frame).
    static constexpr int kMaxFramesPerReading = 4;

    explicit FrameStepper(double frameInterval, int maxFramesPerReading = kMaxFramesPerReading);

    /// The number of whole frames due at the clock reading `now` (seconds,
    /// any origin). The first reading, and the first after hold(), starts
    /// the clock and runs none; a reading earlier than the last counts as no
    /// time.
    int framesDue(double now);
    /// Forgets the time since the last reading (the game was paused, so the
    /// pause must not be caught up on).
    void hold();
    /// Seconds from the last reading until the next frame is due (a whole
    /// frame before the clock has started).
    double secondsToNextFrame() const {
        return m_started ? std::max(0.0, m_frameInterval - m_pending) : m_frameInterval;
    }

private:
    double m_frameInterval;
    int m_maxFrames;
    double m_last = 0;
    double m_pending = 0;
    bool m_started = false;
};

}  // namespace engine
