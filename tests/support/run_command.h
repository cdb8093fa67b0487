#pragma once

// A shell command run from a test, its output (stdout, plus stderr if the command routes it
// there) and exit code collected.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace Torvane::Testing {

struct CommandRun {
    int exitCode = -1;  // -1: the command did not start or did not exit normally
    std::string output;
};

inline CommandRun RunCommand(const std::string& command) {
    CommandRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace Torvane::Testing
