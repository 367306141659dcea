// Build-time writer of store-only RAR archives (the 1.5-4.x block format):
// marker block, archive header, one file header plus the unchanged bytes per
// member, end-of-archive block. The program carries its print formats in such an
// archive, and no free tool writes RAR.
//
// Usage: bm_rarwriter OUTPUT BASE_FOLDER [FILE...]
// Each FILE lies under BASE_FOLDER; its member name is the path below it, with
// "\" between folders as RAR stores it. Members are written in name order with a
// fixed time stamp, so the same input always gives the same archive.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kMarker[] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
constexpr std::uint8_t kArchiveHeader = 0x73;
constexpr std::uint8_t kFileHeader = 0x74;
constexpr std::uint8_t kEndHeader = 0x7B;
constexpr std::uint16_t kLongBlock = 0x8000;     // the ADD_SIZE (packed size) field follows
constexpr std::uint16_t kUnicodeName = 0x0200;   // the name carries its Unicode form
constexpr std::uint16_t kEndFlags = 0x4000;
constexpr std::uint8_t kHostWin32 = 2;
constexpr std::uint8_t kVersion20 = 20;
constexpr std::uint8_t kMethodStore = 0x30;
constexpr std::uint32_t kArchiveAttribute = 0x20;
// 1 January 2020, 00:00:00, in the MS-DOS date and time form.
constexpr std::uint32_t kDosTime = ((2020u - 1980u) << 25) | (1u << 21) | (1u << 16);

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A block: the CRC (low 16 bits of the CRC-32 of everything after it), then the
// type, flags, size and the rest of the header.
Bytes block(std::uint8_t type, std::uint16_t flags, const Bytes& rest)
{
    Bytes body;
    body.push_back(type);
    put16(body, flags);
    put16(body, static_cast<std::uint32_t>(2 + body.size() + 2 + rest.size()));
    body.insert(body.end(), rest.begin(), rest.end());
    Bytes out;
    put16(out, crc32(body.data(), body.size()) & 0xFFFF);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// UTF-8 to UTF-16 code units; false for a malformed sequence.
bool toUtf16(const std::string& s, std::vector<std::uint16_t>& out)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<std::uint8_t>(s[i]);
        std::uint32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size())
                return false;
            const auto n = static_cast<std::uint8_t>(s[i + k]);
            if ((n & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (n & 0x3F);
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<std::uint16_t>(cp));
        }
    }
    return true;
}

// The name field. A plain ASCII name is stored as it is. Any other gets the
// Unicode form: a byte-per-character name ("_" for what ASCII lacks), a NUL, then
// the encoded UTF-16 name: a high byte (unused here), and flag bytes, each
// announcing four characters as two-bit modes, 0 for a character below 256
// (low byte only), 2 for any other (low byte, high byte).
Bytes nameField(const std::string& utf8, bool& unicode)
{
    unicode = std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; });
    if (!unicode)
        return Bytes(utf8.begin(), utf8.end());
    std::vector<std::uint16_t> units;
    if (!toUtf16(utf8, units))
        throw std::runtime_error("member name is not UTF-8: " + utf8);
    Bytes out;
    for (std::uint16_t u : units)
        out.push_back(u < 0x80 ? static_cast<std::uint8_t>(u) : '_');
    out.push_back(0);
    out.push_back(0); // high byte
    for (std::size_t i = 0; i < units.size(); i += 4) {
        const std::size_t flagAt = out.size();
        out.push_back(0);
        std::uint8_t flags = 0;
        for (std::size_t k = 0; k < 4 && i + k < units.size(); ++k) {
            const std::uint16_t u = units[i + k];
            const int shift = 6 - 2 * static_cast<int>(k);
            if (u < 0x100) {
                out.push_back(static_cast<std::uint8_t>(u));
            } else {
                flags |= static_cast<std::uint8_t>(2 << shift);
                out.push_back(static_cast<std::uint8_t>(u & 0xFF));
                out.push_back(static_cast<std::uint8_t>(u >> 8));
            }
        }
        out[flagAt] = flags;
    }
    return out;
}

Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes fileBlock(const std::string& name, const Bytes& data)
{
    if (data.size() > 0xFFFFFFFFu)
        throw std::runtime_error("member too large: " + name);
    bool unicode = false;
    const Bytes field = nameField(name, unicode);
    if (field.size() > 0xFFFF - 64)
        throw std::runtime_error("member name too long: " + name);
    const auto size = static_cast<std::uint32_t>(data.size());
    Bytes rest;
    put32(rest, size);                                    // packed size
    put32(rest, size);                                    // unpacked size
    rest.push_back(kHostWin32);
    put32(rest, crc32(data.data(), data.size()));
    put32(rest, kDosTime);
    rest.push_back(kVersion20);
    rest.push_back(kMethodStore);
    put16(rest, static_cast<std::uint32_t>(field.size()));
    put32(rest, kArchiveAttribute);
    rest.insert(rest.end(), field.begin(), field.end());
    Bytes out = block(kFileHeader, static_cast<std::uint16_t>(kLongBlock | (unicode ? kUnicodeName : 0)), rest);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: bm_rarwriter OUTPUT BASE_FOLDER [FILE...]\n";
        return 2;
    }
    try {
        const fs::path output = argv[1];
        const fs::path base = fs::weakly_canonical(argv[2]);
        std::vector<std::pair<std::string, fs::path>> members;
        for (int i = 3; i < argc; ++i) {
            const fs::path file = fs::weakly_canonical(argv[i]);
            const fs::path relative = file.lexically_relative(base);
            if (relative.empty() || *relative.begin() == "..")
                throw std::runtime_error(file.string() + " is not below " + base.string());
            std::string name;
            for (const auto& part : relative) {
                if (!name.empty())
                    name += '\\';
                name += part.string();
            }
            members.emplace_back(name, file);
        }
        std::sort(members.begin(), members.end());

        Bytes archive(std::begin(kMarker), std::end(kMarker));
        const Bytes main = block(kArchiveHeader, 0, Bytes(6, 0));   // two reserved fields
        archive.insert(archive.end(), main.begin(), main.end());
        for (const auto& [name, path] : members) {
            const Bytes b = fileBlock(name, readFile(path));
            archive.insert(archive.end(), b.begin(), b.end());
        }
        const Bytes end = block(kEndHeader, kEndFlags, {});
        archive.insert(archive.end(), end.begin(), end.end());

        fs::create_directories(output.parent_path());
        const fs::path temp = output.string() + ".part";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
            if (!out)
                throw std::runtime_error("cannot write " + temp.string());
        }
        fs::rename(temp, output);
    } catch (const std::exception& e) {
        std::cerr << "bm_rarwriter: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
