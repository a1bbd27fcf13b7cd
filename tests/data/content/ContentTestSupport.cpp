/*
 * Gives the content tests an isolated folder and replaces the effect builders and the describer
 * for as long as a FakeEffectKinds object lives. Each builder turns a JSON node into a
 * FakeEffectData and passes it through Make, which files it in a shared registry by address. The
 * describer later takes the Effect it is given, looks that address up through Data and copies out
 * the summary. An effect that did not come from Make yields null from Data and an empty summary.
 */
#include "ContentTestSupport.h"

#include <atomic>
#include <unistd.h>

namespace bagfire::testing {

namespace fs = std::filesystem;

TempContentDir::TempContentDir() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running in parallel, and the atomic counter separates
    // folders within one process.
    fs::path base = fs::temp_directory_path() /
                    ("bagfire_content_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A process id can be reused, so leftovers under the same name are removed before the folder
    // is made.
    fs::remove_all(base);
    fs::create_directories(base);
    m_path = base.string();
}

TempContentDir::~TempContentDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

void TempContentDir::Write(const std::string& relative, const std::string& text) const {
    fs::path file = fs::path(m_path) / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

void TempContentDir::CopyFrom(const std::string& source) const {
    fs::copy(source, m_path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

namespace {
// Effect is only declared in the content code; a stand-in is a FakeEffectData
// handed out under the Effect type and never used as one.
std::map<const void*, std::shared_ptr<FakeEffectData>>& Registry() {
    static std::map<const void*, std::shared_ptr<FakeEffectData>> registry;
    return registry;
}
} // namespace

std::shared_ptr<Effect> FakeEffectKinds::Make(const std::string& kind, const std::string& key, int value,
                                              const std::string& customKey) {
    auto data = std::make_shared<FakeEffectData>(FakeEffectData{kind, key, customKey, value});
    Registry()[data.get()] = data;
    // The aliasing constructor shares ownership with data but exposes its address as an Effect, so
    // the last release destroys a FakeEffectData and no Effect destructor is needed.
    return std::shared_ptr<Effect>(data, reinterpret_cast<Effect*>(data.get()));
}

const FakeEffectData* FakeEffectKinds::Data(const Effect* effect) {
    auto it = Registry().find(effect);
    return it == Registry().end() ? nullptr : it->second.get();
}

FakeEffectKinds::FakeEffectKinds() : m_previousDescriber(EffectFactory::GetDescriber()) {
    for (const std::string& kind : KnownEffectKinds()) {
        // kind is captured by value because the builder outlives this loop step.
        m_kinds.push_back(std::make_unique<ScopedEffectKind>(kind, [kind](const nlohmann::json& node, ContentReader&) {
            auto text = [&](const char* name) {
                auto it = node.find(name);
                return (it != node.end() && it->is_string()) ? it->get<std::string>() : std::string();
            };
            // A missing or non-integer value stays 0, just as a missing or non-string text field
            // becomes empty.
            int value = 0;
            if (auto it = node.find("value"); it != node.end() && it->is_number_integer()) value = it->get<int>();
            return Make(kind, text("Key"), value, text("CustomKey"));
        }));
    }
    EffectFactory::SetDescriber([](const Effect& effect) {
        const FakeEffectData* data = Data(&effect);
        return data ? EffectSummary{data->kind, data->Key, data->CustomKey, data->value} : EffectSummary{};
    });
}

FakeEffectKinds::~FakeEffectKinds() {
    EffectFactory::SetDescriber(m_previousDescriber);
    m_kinds.clear();
}

std::string ShippedContentDir() { return BAGFIRE_SOURCE_CONTENT_DIR; }

} // namespace bagfire::testing
