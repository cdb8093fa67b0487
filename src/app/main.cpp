#include "engine/debug.h"

int main() {
    Torvane::Engine::Debug::Log("torvane " TORVANE_VERSION);
    return 0;
}
