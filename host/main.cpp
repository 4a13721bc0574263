#include <cstdio>

int main() {
    std::printf("mordavel: host not built yet\n");
    return 0;
}
