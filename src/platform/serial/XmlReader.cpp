/*
 * Reports XML reading problems to the log, replacing an empty source or path with a fixed word.
 * Unreadable builds its message and passes it to Error, which also counts it.
 */
#include "platform/core/Log.h"
#include "platform/serial/Xml.h"

namespace bagfire::platform {

void XmlReaderLogFailure(std::string_view source, std::string_view error) {
    Log::ErrorF("XML {}: cannot be read: {}", source.empty() ? "document" : source, error);
}

void XmlReader::Error(std::string_view what) {
    ++m_errors;
    Log::ErrorF("XML {}: {}: {}", m_source.empty() ? "document" : m_source, m_path.empty() ? "(root)" : m_path,
                what);
}

bool XmlReader::Unreadable(const char* expected, const std::string& text) {
    // A value of 41 characters or more is cut to its first 40 plus "...", which keeps long texts
    // out of the log.
    std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    Error(std::string("cannot read \"") + shown + "\" as " + expected + "; default kept");
    return false;
}

} // namespace bagfire::platform
