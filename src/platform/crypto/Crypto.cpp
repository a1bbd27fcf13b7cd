/*
 * Seals and opens byte strings with AES-256-GCM through OpenSSL's EVP calls, and draws random
 * bytes from the same library. Sealing and opening follow the same order: choose the cipher, set
 * the nonce length, give key and nonce, feed the context, feed the text, finish. Each call makes
 * its own cipher context, so no state passes from one call to the next. Any step that fails ends
 * the call with nullopt.
 */
#include "platform/crypto/Crypto.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace bagfire::platform {

namespace {
// Frees the context on every return path, including the many early ones below.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

const unsigned char* Ptr(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
} // namespace

std::optional<Bytes> SecureRandomBytes(std::size_t count) {
    Bytes out(count);
    // RAND_bytes returns 1 on success only. A count of 0 skips the call and gives an empty vector,
    // not nullopt.
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) return std::nullopt;
    return out;
}

std::optional<Bytes> EncryptAesGcm(const Bytes& key, std::string_view plain, std::string_view context) {
    if (key.size() != AES_KEY_BYTES) return std::nullopt;
    // GCM breaks down if a nonce repeats under one key, so each call draws a new one; sealing the
    // same text twice gives different bytes.
    auto nonce = SecureRandomBytes(GCM_NONCE_BYTES);
    if (!nonce) return std::nullopt;

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    // Only the cipher is set here: the nonce length has to be known before the nonce itself is
    // handed over with the key.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1) return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(GCM_NONCE_BYTES), nullptr) != 1)
        return std::nullopt;
    if (EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce->data()) != 1) return std::nullopt;

    int len = 0;
    // A null output buffer tells OpenSSL that these bytes are authenticated, not encrypted. They
    // add nothing to the result.
    if (!context.empty() &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, Ptr(context), static_cast<int>(context.size())) != 1)
        return std::nullopt;

    // A 5-byte text takes 12 + 5 + 16 = 33 bytes: ciphertext from offset 12, tag from offset 17.
    Bytes out(GCM_NONCE_BYTES + plain.size() + GCM_TAG_BYTES);
    std::copy(nonce->begin(), nonce->end(), out.begin());
    unsigned char* cipher = out.data() + GCM_NONCE_BYTES;
    int written = 0;
    if (!plain.empty()) {
        if (EVP_EncryptUpdate(ctx.get(), cipher, &len, Ptr(plain), static_cast<int>(plain.size())) != 1)
            return std::nullopt;
        written = len;
    }
    // GCM adds no padding here, but the tag can be read only after this call.
    if (EVP_EncryptFinal_ex(ctx.get(), cipher + written, &len) != 1) return std::nullopt;
    written += len;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(GCM_TAG_BYTES),
                            cipher + written) != 1)
        return std::nullopt;
    out.resize(GCM_NONCE_BYTES + static_cast<std::size_t>(written) + GCM_TAG_BYTES);
    return out;
}

std::optional<std::string> DecryptAesGcm(const Bytes& key, const Bytes& sealed, std::string_view context) {
    // The shortest sealed value is 28 bytes, an empty text. The check also keeps the subtraction
    // below from wrapping around.
    if (key.size() != AES_KEY_BYTES || sealed.size() < GCM_NONCE_BYTES + GCM_TAG_BYTES) return std::nullopt;
    const std::size_t cipherLen = sealed.size() - GCM_NONCE_BYTES - GCM_TAG_BYTES;
    const unsigned char* nonce = sealed.data();
    const unsigned char* cipher = sealed.data() + GCM_NONCE_BYTES;
    Bytes tag(sealed.end() - static_cast<std::ptrdiff_t>(GCM_TAG_BYTES), sealed.end());

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1) return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(GCM_NONCE_BYTES), nullptr) != 1)
        return std::nullopt;
    if (EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1) return std::nullopt;

    int len = 0;
    if (!context.empty() &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, Ptr(context), static_cast<int>(context.size())) != 1)
        return std::nullopt;

    std::string plain(cipherLen, '\0');
    int written = 0;
    if (cipherLen > 0) {
        if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, cipher,
                              static_cast<int>(cipherLen)) != 1)
            return std::nullopt;
        written = len;
    }
    // The expected tag has to be in place before the final call, which compares it.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(GCM_TAG_BYTES), tag.data()) != 1)
        return std::nullopt;
    // The tag check happens here; a mismatch must not leak the unauthenticated text.
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &len) != 1)
        return std::nullopt;
    plain.resize(static_cast<std::size_t>(written + len));
    return plain;
}

} // namespace bagfire::platform
