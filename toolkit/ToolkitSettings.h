// The toolkit's process-wide values: the interrupted-touch flag and the
// class-wide settings that new instances copy.
#pragma once

/// Returns every class-wide setting of the toolkit and the interrupted-touch
/// flag to their state at process start. Part of resetProcessState (app/reset.h).
void resetToolkitSettings();
