// Writes a results file the way the program does, for the tests that kill or slow a write
// from outside (file_write_test.sh):
//
//   file_write_driver PATH COUNT CHARACTER    COUNT times CHARACTER as the whole content
//
// Prints "Done" or the reason in the program's words; exits 0 when written, 1 when not.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "output/file_writer.h"

int main(int argc, char* argv[]) {
    if (argc != 4 || argv[3][0] == '\0') {
        std::fprintf(stderr, "usage: file_write_driver PATH COUNT CHARACTER\n");
        return 2;
    }
    const std::string content(std::strtoul(argv[2], nullptr, 10), argv[3][0]);
    const auto problem = rocket::WriteWholeFile(argv[1], content);
    std::printf("%s\n", problem ? problem->c_str() : "Done");
    return problem ? 1 : 0;
}
