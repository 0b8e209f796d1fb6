#include "PasswordCipher.h"

#include <cryptopp/cast.h>
#include <cryptopp/modes.h>
#include <cryptopp/sha.h>

#include <sodium.h>

#include <iconv.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

constexpr char kHashPrefix[] = "$argon2id$";

std::atomic<bool> leastHashCost{false};

void ensureSodium()
{
    // sodium_init() is itself idempotent; the static keeps it to one call and
    // makes the first call safe from several threads.
    static const bool ready = [] { return sodium_init() >= 0; }();
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// Converts between encodings with glibc iconv. A character the target cannot
// hold becomes `replacement`, and the input moves on by one character: legacy
// passwords are GBK (the code page of the Chinese Windows the old program ran on).
QByteArray convert(const QByteArray& in, const char* to, const char* from,
                   const QByteArray& replacement, bool inputIsUtf8)
{
    if (in.isEmpty())
        return {};
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);

    QByteArray out;
    std::array<char, 256> buf;
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    while (srcLeft > 0) {
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf.data(), static_cast<qsizetype>(buf.size() - dstLeft));
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ (cannot be converted) or EINVAL (cut short at the end): skip
        // one input character.
        size_t skip = 1;
        if (inputIsUtf8) {
            const auto lead = static_cast<unsigned char>(*src);
            skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (skip > srcLeft)
                skip = srcLeft;
        }
        src += skip;
        srcLeft -= skip;
        out.append(replacement);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state (none for GBK/UTF-8, but harmless).
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf.data(), static_cast<qsizetype>(buf.size() - dstLeft));
    iconv_close(cd);
    return out;
}

QByteArray toGbk(const QString& s)
{
    // '?' like the Windows code-page conversion used for unmapped characters.
    return convert(s.toUtf8(), "GBK", "UTF-8", QByteArrayLiteral("?"), true);
}

QString fromGbk(const QByteArray& bytes)
{
    return QString::fromUtf8(
        convert(bytes, "UTF-8", "GBK", QByteArrayLiteral("\xEF\xBF\xBD"), false));
}

// Runs the legacy cipher over `data`. The register starts from the same IV
// every time, so the stored text depends only on the password and the key.
QByteArray castCfb8(const QByteArray& data, const QByteArray& keyString, bool encrypt)
{
    using CryptoPP::byte;
    std::array<byte, CryptoPP::SHA1::DIGESTSIZE> digest{};
    CryptoPP::SHA1().CalculateDigest(digest.data(),
                                     reinterpret_cast<const byte*>(keyString.constData()),
                                     static_cast<size_t>(keyString.size()));
    constexpr size_t keyLen = 16; // 128-bit key: CAST-128 with all 16 rounds

    // IV = the all-zero block encrypted under the key.
    std::array<byte, CryptoPP::CAST128::BLOCKSIZE> iv{};
    CryptoPP::CAST128::Encryption(digest.data(), keyLen).ProcessBlock(iv.data());

    QByteArray out(data.size(), '\0');
    auto* in = reinterpret_cast<const byte*>(data.constData());
    auto* dst = reinterpret_cast<byte*>(out.data());
    const auto n = static_cast<size_t>(data.size());
    // Feedback size 1: one byte of ciphertext is shifted into the register per
    // byte processed (8-bit CFB), not a whole block.
    if (encrypt) {
        CryptoPP::CFB_Mode<CryptoPP::CAST128>::Encryption c(digest.data(), keyLen, iv.data(), 1);
        c.ProcessData(dst, in, n);
    } else {
        CryptoPP::CFB_Mode<CryptoPP::CAST128>::Decryption c(digest.data(), keyLen, iv.data(), 1);
        c.ProcessData(dst, in, n);
    }
    return out;
}

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Decodes whole groups of four characters; a shorter rest is ignored. Each
// trailing '=' in a group drops one byte. Other characters outside the
// alphabet count as zero bits, so a damaged text gives bytes that simply do
// not match any password.
QByteArray decodeBase64Groups(const QByteArray& text)
{
    QByteArray out;
    const qsizetype groups = text.size() / 4;
    out.reserve(groups * 3);
    for (qsizetype g = 0; g < groups; ++g) {
        const char* p = text.constData() + g * 4;
        quint32 bits = 0;
        int pad = 0;
        for (int i = 0; i < 4; ++i) {
            const int v = base64Value(p[i]);
            if (p[i] == '=')
                ++pad;
            bits = (bits << 6) | static_cast<quint32>(v < 0 ? 0 : v);
        }
        if (pad > 2)
            pad = 2;
        out.append(static_cast<char>((bits >> 16) & 0xFF));
        if (pad < 2)
            out.append(static_cast<char>((bits >> 8) & 0xFF));
        if (pad < 1)
            out.append(static_cast<char>(bits & 0xFF));
    }
    return out;
}

} // namespace

QString TrimPassword(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 32)
        --end;
    return s.mid(begin, end - begin);
}

QString EncryptPassword(const QString& clear, const QByteArray& keyString)
{
    const QByteArray plain = toGbk(TrimPassword(clear));
    if (plain.isEmpty())
        return {};
    return QString::fromLatin1(castCfb8(plain, keyString, true).toBase64());
}

QString DecryptPassword(const QString& stored, const QByteArray& keyString)
{
    // Base64 holds no blanks, so padding from a fixed-width column is dropped.
    const QByteArray cipher = decodeBase64Groups(TrimPassword(stored).toLatin1());
    if (cipher.isEmpty())
        return {};
    return fromGbk(castCfb8(cipher, keyString, false));
}

QString HashPassword(const QString& clear)
{
    const QByteArray pw = TrimPassword(clear).toUtf8();
    if (pw.isEmpty())
        return {};
    ensureSodium();
    const bool least = leastHashCost.load();
    char out[crypto_pwhash_argon2id_STRBYTES];
    if (crypto_pwhash_argon2id_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                                   least ? crypto_pwhash_argon2id_OPSLIMIT_MIN
                                         : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                   least ? crypto_pwhash_argon2id_MEMLIMIT_MIN
                                         : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("password hash could not be computed (out of memory)");
    return QString::fromLatin1(out);
}

void UseLeastHashCostForTests(bool least) { leastHashCost = least; }

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(kHashPrefix));
}

bool VerifyPassword(const QString& stored, const QString& typed, const QByteArray& keyString)
{
    const QString pw = TrimPassword(typed);
    // Neither stored form holds blanks, so padding from a fixed-width column
    // is dropped before looking at it.
    const QString kept = TrimPassword(stored);
    if (IsPasswordHash(kept)) {
        ensureSodium();
        const QByteArray hash = kept.toLatin1();
        const QByteArray bytes = pw.toUtf8();
        return crypto_pwhash_argon2id_str_verify(hash.constData(), bytes.constData(),
                                                 static_cast<unsigned long long>(bytes.size()))
            == 0;
    }
    if (kept.isEmpty())
        return pw.isEmpty();
    return DecryptPassword(kept, keyString) == pw;
}
