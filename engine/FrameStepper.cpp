// SPDX-License-Identifier: MIT
#include "engine/FrameStepper.h"

#include <algorithm>
#include <cmath>

namespace engine {

FrameStepper::FrameStepper(double frameInterval, int maxFramesPerReading)
    : m_frameInterval(frameInterval), m_maxFrames(std::max(1, maxFramesPerReading)) {}

int FrameStepper::framesDue(double now) {
    if (!m_started || !std::isfinite(now)) {
        m_started = std::isfinite(now);
        m_last = now;
        m_pending = 0;
        return 0;
    }
    m_pending += std::max(0.0, now - m_last);
    m_last = now;
    // A reading a hair short of a frame boundary (the clock's rounding) still
    // completes that frame.
    const double tolerance = m_frameInterval * 1e-6;
    int frames = static_cast<int>(std::floor((m_pending + tolerance) / m_frameInterval));
    if (frames > m_maxFrames) {
        // A stall: catch up a little and drop the rest.
        m_pending = 0;
        return m_maxFrames;
    }
    m_pending = std::max(0.0, m_pending - frames * m_frameInterval);
    return frames;
}

void FrameStepper::hold() {
    m_started = false;
    m_pending = 0;
}

}  // namespace engine
