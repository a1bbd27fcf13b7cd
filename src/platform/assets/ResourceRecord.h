#pragma once
// A record read from a JSON resource by path through its Fields list:
//   GameData data;
//   if (!LoadResourceRecord("Singletons/GameData", data)) ...   // logged, `data` keeps its defaults

#include <string_view>

#include "platform/assets/Resources.h"
#include "platform/serial/Json.h"

namespace bagfire::platform {

template <class T>
ReadStatus LoadResourceRecord(std::string_view path, T& record) {
    TextResource text = Resources::LoadText(path);
    if (!text) return ReadStatus::Fail(text.error);
    return FromJson(std::string_view(text.text), record, text.file.string());
}

} // namespace bagfire::platform
