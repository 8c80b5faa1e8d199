// Process entry: runs the engine and maps its outcome to standard error and the exit status.
#include <cstdio>

int main() {
    std::fputs("VKM001 usage: not available yet\n", stderr);
    return 1;
}
