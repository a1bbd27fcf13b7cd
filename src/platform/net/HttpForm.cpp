/*
 * Turns form fields into a url-encoded body and back, leaving the escaping of each name and value
 * to Http.
 */
#include "platform/net/HttpForm.h"

#include "platform/net/Http.h"

namespace bagfire::platform {

void HttpForm::AddField(std::string name, std::string value) {
    m_fields.emplace_back(std::move(name), std::move(value));
}

std::string HttpForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : m_fields) {
        // Every field writes at least its "=", so only the first one finds the text empty, even if
        // its name is.
        if (!out.empty()) out += '&';
        out += Http::EscapeForm(name);
        out += '=';
        out += Http::EscapeForm(value);
    }
    return out;
}

HttpForm HttpForm::Decode(std::string_view encoded) {
    HttpForm form;
    size_t pos = 0;
    // A trailing "&" leaves pos equal to the size, where substr still yields an empty pair that is
    // skipped.
    while (pos <= encoded.size() && !encoded.empty()) {
        size_t amp = encoded.find('&', pos);
        std::string_view pair = encoded.substr(pos, amp == std::string_view::npos ? std::string_view::npos : amp - pos);
        if (!pair.empty()) {
            // Splits at the first "=" only: "a=b=c" gives "a" and "b=c", while "a" alone gets an
            // empty value.
            size_t eq = pair.find('=');
            std::string_view name = pair.substr(0, eq);
            std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
            form.AddField(Http::UnescapeURL(name), Http::UnescapeURL(value));
        }
        if (amp == std::string_view::npos) break;
        pos = amp + 1;
    }
    return form;
}

} // namespace bagfire::platform
