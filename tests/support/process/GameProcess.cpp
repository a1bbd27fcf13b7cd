#include "support/process/GameProcess.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace bagfire::test {

GameRun RunGame(const std::string& args, int limitSeconds, const std::string& environment) {
    GameRun run;
    // The time limit ends a hung run (and kills it should it not end); stdin is closed.
    const std::string command = (environment.empty() ? std::string() : "env " + environment + " ") + "timeout -k 5 " + std::to_string(limitSeconds) + " " + BAGFIRE_BINARY + " " + args +
                                " </dev/null 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

} // namespace bagfire::test
