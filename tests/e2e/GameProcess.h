#pragma once
// Runs the game binary with arguments and keeps what it printed and how it ended.

#include <array>
#include <cstdio>
#include <string>

namespace bagfire::test {

struct GameRun {
    int status = -1;
    std::string output;
};

inline GameRun RunGame(const std::string& args) {
    GameRun run;
    const std::string command = std::string(BAGFIRE_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    run.status = pclose(pipe);
    return run;
}

} // namespace bagfire::test
