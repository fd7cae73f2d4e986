#include <cstdio>

int main() {
    std::puts("tiffinora: the app is being assembled");
    return 0;
}
