/*
 * Reports JSON reading problems: a document failure is just logged, while a field error is also
 * counted and logged with its path.
 */
#include "platform/core/Log.h"
#include "platform/serial/Json.h"

namespace bagfire::platform {

void JsonReaderLogFailure(std::string_view source, std::string_view error) {
    Log::ErrorF("JSON {}: cannot be read: {}", source.empty() ? "document" : source, error);
}

void JsonReader::Error(std::string_view what) {
    ++m_errors;
    Log::ErrorF("JSON {}: {}: {}", m_source.empty() ? "document" : m_source, m_path.empty() ? "(root)" : m_path,
                what);
}

// The result is false in every case, so a reading function can return this call directly.
bool JsonReader::Mismatch(const char* expected, const JsonNode& found) {
    Error(std::string("expected ") + expected + ", found " + found.TypeName() + "; default kept");
    return false;
}

} // namespace bagfire::platform
