// trazel-example: writes the example workspace into the folder given (the project root).
#include "workbench/Exampleproject.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s <workspace folder>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!WriteExampleWorkspace(argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("Example project written to %s\n", argv[1]);
    return 0;
}
