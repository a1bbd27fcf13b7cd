/*
 * Sends each line to the live captures and then, if level and switch allow, to stderr. The three
 * level methods end in Log::Write, which walks the captures in the shared LogState; a LogCapture
 * adds itself there on construction and leaves on destruction. Nothing here locks, so logging and
 * capturing need to stay on one thread.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <memory>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace bagfire::platform {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::vector<LogCapture*> captures;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Message;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state = [] {
        LogState s;
        s.console = std::make_shared<spdlog::logger>("bagfire", std::make_shared<spdlog::sinks::stderr_sink_st>());
        s.console->set_pattern("%v");
        // spdlog lets these levels through; filtering is left to consoleLevel in Write.
        s.console->set_level(spdlog::level::trace);
        return s;
    }();
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Message: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Message: return "";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    }
    return "";
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    for (LogCapture* c : s.captures) c->m_lines.push_back({level, std::string(text)});
    // Compares by enum order, so LogLevel must stay sorted from least to most severe. The text
    // goes in as an argument, so braces in it are not read as format fields.
    if (s.consoleEnabled && level >= s.consoleLevel)
        s.console->log(ToSpd(level), "{}{}", Prefix(level), text);
}

void Log::Message(std::string_view text) { Write(LogLevel::Message, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() { State().captures.push_back(this); }

// The list holds raw pointers, so a capture has to leave it before it dies; removal by address
// lets captures end in any order.
LogCapture::~LogCapture() {
    auto& caps = State().captures;
    caps.erase(std::remove(caps.begin(), caps.end(), this), caps.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

} // namespace bagfire::platform
