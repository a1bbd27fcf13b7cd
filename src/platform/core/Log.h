#pragma once
// Plain-text log with three levels. Game code logs through these; tests can
// capture the lines with LogCapture.

#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace bagfire::platform {

enum class LogLevel { Message, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    template <class... Args>
    static void MessageF(fmt::format_string<Args...> f, Args&&... args) {
        Message(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void WarningF(fmt::format_string<Args...> f, Args&&... args) {
        Warning(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void ErrorF(fmt::format_string<Args...> f, Args&&... args) {
        Error(fmt::format(f, std::forward<Args>(args)...));
    }

    /// Lines below this level are dropped from the console (captures still see them).
    static void SetConsoleLevel(LogLevel level);
    /// Silences the console entirely (tests); captures still see every line.
    static void SetConsoleEnabled(bool enabled);
};

/// Collects every log line written while it lives. Captures nest; each sees all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    /// True when some line of `level` contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;
    /// True when some line of any level contains `fragment`.
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> m_lines;
};

} // namespace bagfire::platform
