// The `salon` program: runs the game in a window or headless.
#include "engine/Log.h"

int main(int argc, char** argv) {
    engine::logMessage("salon: not playable yet");
    return 0;
}
