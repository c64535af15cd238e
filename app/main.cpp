#include <cstdio>

int main() {
    std::printf("duskhelm2: the engine is not wired in yet\n");
    return 0;
}
