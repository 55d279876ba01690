#include <cstdio>

int main()
{
    std::puts("vendrok-scalesim: no protocol yet");
    return 0;
}
