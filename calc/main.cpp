// zarvel-calc: f', f'' and mu on the command line.
#include <iostream>
#include <string>
#include <vector>

#include "calc/calcrun.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return zarvel::calcMain(args, std::cout, std::cerr);
}
