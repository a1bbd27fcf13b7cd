// The content assets: a collection file of cards (references to each other included,
// so cycles and dangling names come up) or the master content asset itself. The first
// byte picks which; the rest is the file. Content is authored, but a mod or a broken
// download must still only ever give errors.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "data/content/CardBase.h"
#include "data/content/ContentReader.h"
#include "data/content/GameData.h"
#include "run/effects/EffectKinds.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "bagfire-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::filesystem::create_directories(std::filesystem::path(pattern) / "cards");
        std::filesystem::create_directories(std::filesystem::path(pattern) / "Singletons");
        return std::filesystem::path(pattern);
    }();
    return dir;
}

void Write(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bagfire::fuzz::Quiet();
    static const bool kinds = [] {
        bagfire::RegisterEffectKinds();
        return true;
    }();
    (void)kinds;
    if (size == 0) return 0;
    const auto text = bagfire::fuzz::Text(data + 1, size - 1);
    if (data[0] & 1) {
        Write(Folder() / "Singletons" / "GameData.json", text);
        bagfire::ContentReader reader(Folder().string());
        auto game = reader.LoadSingleton<bagfire::GameData>("GameData");
        if (game) (void)game->GetWeaponCard(20001);
        return 0;
    }
    Write(Folder() / "cards" / "fuzz.json", text);
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return 0;
    bagfire::ContentReader reader(Folder().string());
    int asked = 0;
    for (auto it = doc.begin(); it != doc.end() && asked < 64; ++it, ++asked)
        (void)reader.ReadRef<bagfire::CardBase>(nlohmann::json("cards/fuzz:" + it.key()));
    return 0;
}
