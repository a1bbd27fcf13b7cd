// Every effect asset of the shipped content loads into its kind and applies and
// unapplies cleanly on a fresh run state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "data/content/ContentReader.h"
#include "framework/text/GameText.h"
#include "run/CardEffects.h"
#include "run/effects/EffectKinds.h"
#include "run/RunData.h"
#include "RunTestSupport.h"

namespace bagfire {
namespace {

namespace fs = std::filesystem;

// An object counts as an effect when its "kind" is a string found among the registered kind names.
// The string test must come before get<std::string>(), which throws on any other JSON type. An
// object with an unknown kind is treated as ordinary data and merely searched for effects nested
// in it.
bool IsEffectKind(const nlohmann::json& node) {
    if (!node.is_object()) return false;
    auto kind = node.find("kind");
    if (kind == node.end() || !kind->is_string()) return false;
    const auto& names = EffectKindNames();
    return std::find(names.begin(), names.end(), kind->get<std::string>()) != names.end();
}

struct EffectAsset {
    // Path to the asset for failure messages, built up during the walk: the file reference, then
    // "/" and a key or "[i]" for an array index, as in "cards/x:Foo/Effects[0]".
    std::string where;
    /// A reference text for a top-level asset, or the inline object itself.
    nlohmann::json node;
};

// Walks the JSON depth first and goes on into a node after listing it, so an effect held inside
// another effect is tested within its parent and also on its own.
void CollectInline(const nlohmann::json& node, const std::string& where, std::vector<EffectAsset>& out) {
    if (IsEffectKind(node)) out.push_back({where, node});
    if (node.is_object())
        for (auto it = node.begin(); it != node.end(); ++it) CollectInline(it.value(), where + "/" + it.key(), out);
    else if (node.is_array())
        for (size_t i = 0; i < node.size(); ++i) CollectInline(node[i], where + "[" + std::to_string(i) + "]", out);
}

// Top-level effect assets of every collection file by reference ("<file>:<name>"), and
// effects written inline inside other assets as they are.
std::vector<EffectAsset> EffectAssets(const fs::path& contentDir) {
    std::vector<EffectAsset> out;
    for (const auto& entry : fs::recursive_directory_iterator(contentDir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, text that does not parse gives a discarded value. That is
        // not an object, so the next line passes over the file.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object()) continue;
        // Builds the part of the reference before the colon: "<contentDir>/cards/x.json" becomes
        // "cards/x". generic_string() keeps forward slashes on every platform.
        std::string file = fs::relative(entry.path(), contentDir).replace_extension().generic_string();
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            std::string ref = file + ":" + it.key();
            if (IsEffectKind(it.value())) {
                // The node is the reference text, not the object, so the reader has to look the
                // asset up by name.
                out.push_back({ref, nlohmann::json(ref)});
                // Walks the fields one by one because passing the whole object to CollectInline
                // would list this effect a second time as an inline one.
                for (auto f = it.value().begin(); f != it.value().end(); ++f) CollectInline(f.value(), ref + "/" + f.key(), out);
            } else {
                CollectInline(it.value(), ref, out);
            }
        }
    }
    return out;
}

TEST(ShippedEffects, EveryEffectAssetLoadsAppliesAndUnappliesCleanly) {
    RegisterEffectKinds();
    const fs::path contentDir = BAGFIRE_SOURCE_CONTENT_DIR;
    std::vector<EffectAsset> assets = EffectAssets(contentDir);
    if (assets.empty()) GTEST_SKIP() << "the content holds no effect assets yet";

    ContentReader reader(contentDir.string());
    for (const EffectAsset& asset : assets) {
        SCOPED_TRACE(asset.where);
        std::shared_ptr<Effect> effect = reader.ReadRef<Effect>(asset.node);
        ASSERT_NE(effect, nullptr);
        // A new run for each asset keeps the leftovers of one effect out of the comparison for the
        // next.
        RunData run;
        run.Reset(false);
        // The global pointer refers to a local, so it is cleared at the end of the pass, before
        // `run` goes out of scope. The null assertion stands above this line, so its early return
        // cannot leave the pointer set.
        RunData::SetIns(&run);
        const std::string fresh = test::Snapshot(run.GetEffects());
        effect->Apply(run);
        effect->UnApply(run);
        EXPECT_EQ(test::Snapshot(run.GetEffects()), fresh);
        // The text itself is not compared; the call just has to get through with no target and the
        // run installed.
        effect->GetText(&run, nullptr, -1, 0, true);
        RunData::SetIns(nullptr);
    }
    // The reader gathers its errors over the whole loop, so they are reported once here, outside
    // the per-asset trace.
    for (const auto& error : reader.Errors()) ADD_FAILURE() << error;
}

// A card shows each of its effects as a line of text: an effect whose text key (its own
// text key, else its key through the stat-name table) has no translation in both
// languages would leave the card's description empty.
TEST(ShippedEffects, EveryCardEffectHasADescriptionInBothLanguages) {
    const fs::path contentDir = BAGFIRE_SOURCE_CONTENT_DIR;
    nlohmann::json texts = nlohmann::json::object();
    for (const auto& entry : fs::directory_iterator(contentDir / "i18n")) {
        std::ifstream in(entry.path());
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        // Merges the files into one table by top-level key; where two files hold the same key, the
        // one read later wins.
        if (doc.is_object()) texts.update(doc);
    }
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(contentDir / "cards")) {
        std::ifstream in(entry.path());
        nlohmann::json cards = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(cards.is_object()) << entry.path();
        for (auto card = cards.begin(); card != cards.end(); ++card) {
            auto effects = card->find("Effects");
            if (effects == card->end() || !effects->is_array()) continue;
            for (const nlohmann::json& effect : *effects) {
                std::string key = effect.value("TextKey", std::string{});
                if (key.empty()) key = effect.value("Key", std::string{});
                if (key == "[EMPTY]") continue;
                SCOPED_TRACE(card.key() + " / " + effect.value("kind", std::string{}) + " / \"" + key + "\"");
                ++checked;
                auto text = texts.find(GameText::EffectNameKey(key));
                if (text == texts.end()) {
                    ADD_FAILURE() << "no description text";
                    continue;
                }
                EXPECT_FALSE(text->value("en", std::string{}).empty());
                EXPECT_FALSE(text->value("zh", std::string{}).empty());
            }
        }
    }
    // Guards against a pass that checked nothing, for instance if the cards stopped using the
    // "Effects" field read above.
    EXPECT_GT(checked, 100);
}

} // namespace
} // namespace bagfire
