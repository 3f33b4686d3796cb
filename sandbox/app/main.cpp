#include <cstdio>

int main() {
    std::puts("veltrace-sandbox");
    return 0;
}
