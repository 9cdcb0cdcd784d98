// immune-spritegen: the sprites land in the next change; the PNG writer is shared already.
#include <iostream>

int main() {
    std::cerr << "immune-spritegen: not built yet\n";
    return 1;
}
