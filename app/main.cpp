// Placeholder entry point until the runner and the window land.
#include <cstdio>
int main() {
    std::puts("refugio: nothing to run yet");
    return 0;
}
