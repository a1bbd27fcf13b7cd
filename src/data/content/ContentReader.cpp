/*
 * Parses content files, finds the node a reference names and gathers errors, for the reading
 * templates in the header. Resolve asks FindAsset for a node, FindAsset asks LoadFile for the
 * parsed document, and the header then walks that node field by field. Parsed documents stay in
 * m_files for the reader's lifetime, because nodes are handed out as raw pointers into them.
 * Problems are recorded with the current path instead of being thrown, so one load can report many
 * of them.
 */
#include "data/content/ContentReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace bagfire {

using nlohmann::json;
using platform::Log;

ContentReader::ContentReader(std::string contentDir) : m_contentDir(std::move(contentDir)) {}

ContentReader::~ContentReader() = default;

void ContentReader::ReportError(const std::string& message) {
    std::string line = CurrentPath();
    line += line.empty() ? "" : ": ";
    line += message;
    // Logged before it is stored, since the push moves the text out of line.
    Log::Error("[Content] " + line);
    m_errors.push_back(std::move(line));
}

// Index steps attach without a separator: the steps "cards:a", "levels", "[2]", "cost" give
// "cards:a > levels[2] > cost".
std::string ContentReader::CurrentPath() const {
    std::string path;
    for (const std::string& step : m_path) {
        if (!path.empty() && step.front() != '[') path += " > ";
        path += step;
    }
    return path;
}

void ContentReader::TypeError(const std::string& expected, const json& node) {
    ReportError("expected " + expected + ", found " + node.type_name());
}

bool ContentReader::IsFilling(const std::string& ref) const {
    return std::find(m_filling.begin(), m_filling.end(), ref) != m_filling.end();
}

// Starts at the earlier occurrence of ref, leaving out the assets that merely led to the cycle.
// With a, b, c being filled and b asked for again, the text is "b -> c -> b".
void ContentReader::ReportCycle(const std::string& ref) {
    std::string cycle;
    for (auto it = std::find(m_filling.begin(), m_filling.end(), ref); it != m_filling.end(); ++it) cycle += *it + " -> ";
    ReportError("reference cycle: " + cycle + ref + "; the reference is left empty");
}

// seen holds each name the record's visitor asked for, present in the node or not. "kind" is
// skipped because it selects the class and is not a record field; keys starting with '_' are
// ignored too.
void ContentReader::CheckUnknownFields(const json& node, const std::vector<std::string>& seen) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        if (key == "kind" || (!key.empty() && key.front() == '_')) continue;
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) ReportError("unknown field \"" + key + "\"");
    }
}

void ContentReader::ReadColor(platform::Color& out, const json& node) {
    if (node.is_array() && (node.size() == 3 || node.size() == 4)) {
        // List entries are stored as given, without scaling or clamping. With three entries alpha
        // keeps the value it had, and a bad entry leaves the channels before it already written.
        float* dst[] = {&out.r, &out.g, &out.b, &out.a};
        for (size_t i = 0; i < node.size(); ++i) {
            if (!node[i].is_number()) return TypeError("a colour [r, g, b, a]", node);
            *dst[i] = static_cast<float>(node[i].get<double>());
        }
        return;
    }
    if (node.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        const std::string text = node.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            unsigned long value = 0;
            try {
                value = std::stoul(text.substr(1), nullptr, 16);
            } catch (...) {
                return TypeError("a colour \"#RRGGBB\"", node);
            }
            // Six digits are shifted to make room for an opaque alpha, so both forms unpack alike:
            // "#FF8000" becomes 0xFF8000FF, giving r 1, g about 0.5, b 0 and a 1.
            if (text.size() == 7) value = (value << 8) | 0xFF;
            out.r = static_cast<float>((value >> 24) & 0xFF) / 255.0f;
            out.g = static_cast<float>((value >> 16) & 0xFF) / 255.0f;
            out.b = static_cast<float>((value >> 8) & 0xFF) / 255.0f;
            out.a = static_cast<float>(value & 0xFF) / 255.0f;
            return;
        }
    }
    TypeError("a colour [r, g, b, a] or \"#RRGGBB\"", node);
}

// LoadSingleton calls this before LoadFile, so an earlier failure is retried from disk. Documents
// that parsed stay cached.
void ContentReader::ForgetMissing(const std::string& file) {
    m_missingFiles.erase(std::remove(m_missingFiles.begin(), m_missingFiles.end(), file), m_missingFiles.end());
}

// A failed name goes into m_missingFiles, so its cause is reported once and later calls return
// null silently. The returned pointer belongs to m_files and survives rehashing, as the map holds
// each document by unique_ptr.
const json* ContentReader::LoadFile(const std::string& file) {
    if (auto it = m_files.find(file); it != m_files.end()) return it->second.get();
    if (std::find(m_missingFiles.begin(), m_missingFiles.end(), file) != m_missingFiles.end()) return nullptr;
    // A reference must stay inside the content folder.
    if (file.empty() || file.front() == '/' || file.find("..") != std::string::npos || file.find('\\') != std::string::npos) {
        ReportError("asset file name \"" + file + "\" is not a plain path inside the content folder");
        m_missingFiles.push_back(file);
        return nullptr;
    }
    const std::string path = m_contentDir + "/" + file + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ReportError("missing asset file \"" + file + ".json\" (looked in " + m_contentDir + ")");
        m_missingFiles.push_back(file);
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments turn exceptions off, so bad text yields a discarded value, and let
    // the parser skip comments.
    auto doc = std::make_unique<json>(json::parse(text.str(), nullptr, false, true));
    if (doc->is_discarded()) {
        ReportError("asset file \"" + file + ".json\" is not valid JSON");
        m_missingFiles.push_back(file);
        return nullptr;
    }
    const json* result = doc.get();
    m_files.emplace(file, std::move(doc));
    return result;
}

const json* ContentReader::FindAsset(const std::string& ref) {
    // The last colon splits the text, so the asset name cannot contain one. A colon at either end
    // would leave the file or the name empty and is rejected.
    const size_t colon = ref.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == ref.size()) {
        ReportError("malformed reference \"" + ref + "\" (expected \"<file>:<name>\")");
        return nullptr;
    }
    const std::string file = ref.substr(0, colon);
    const std::string name = ref.substr(colon + 1);
    const json* doc = LoadFile(file);
    if (!doc) {
        // LoadFile explains a failure only the first time; this error is added for each reference,
        // so every place that needs the file shows up.
        ReportError("dangling reference \"" + ref + "\": its file does not load");
        return nullptr;
    }
    if (!doc->is_object()) {
        ReportError("asset file \"" + file + ".json\" must map asset names to objects");
        return nullptr;
    }
    auto it = doc->find(name);
    if (it == doc->end()) {
        ReportError("dangling reference \"" + ref + "\": no asset \"" + name + "\" in " + file + ".json");
        return nullptr;
    }
    return &*it;
}

MadeAsset<Effect> ContentMaker<Effect>::Make(const json& node, ContentReader& reader) {
    // The factory hands back an effect with nothing left to fill, hence the empty step. Resolve
    // and ReadRef test for it before calling.
    return {EffectFactory::Build(node, reader), nullptr};
}

} // namespace bagfire
