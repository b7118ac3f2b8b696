/*
 * Converts a stored value to the tag and bytes of one save row, and back. The tag is the variant's
 * own index, so the order of the alternatives in StoreValue and the numbers in StoreType have to
 * agree. Encoding has no failure result, while decoding checks the byte count against the tag
 * before it reads.
 */
#include "engine/store/store_value.h"

#include <bit>

namespace engine {

namespace {

using Bytes = std::vector<unsigned char>;

// Pins the first and last alternatives to their numbers: a type inserted before glm::vec3 shifts
// the indexes and stops the build.
static_assert(
    std::is_same_v<std::variant_alternative_t<size_t(StoreType::Bool), StoreValue>, bool>);
static_assert(
    std::is_same_v<std::variant_alternative_t<size_t(StoreType::Vector3), StoreValue>, glm::vec3>);

// Byte order is fixed so that a save moves between machines unchanged.
void putU32(Bytes& out, uint32_t v) {
    // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

uint32_t getU32(std::span<const unsigned char> in, size_t at) {
    uint32_t v = 0;
    // Widened before the shift, since a byte of 0x80 or more moved up 24 bits would not fit a
    // signed int. The caller makes sure that four bytes exist from at.
    for (int i = 0; i < 4; ++i) v |= uint32_t(in[at + i]) << (8 * i);
    return v;
}

void putFloat(Bytes& out, float f) {
    putU32(out, std::bit_cast<uint32_t>(f));
}
float getFloat(std::span<const unsigned char> in, size_t at) {
    return std::bit_cast<float>(getU32(in, at));
}

}  // namespace

StoreType storeTypeOf(const StoreValue& value) {
    return static_cast<StoreType>(value.index());
}

std::vector<unsigned char> encodeStoreValue(const StoreValue& value) {
    Bytes out;
    switch (storeTypeOf(value)) {
        case StoreType::Bool:
            out.push_back(std::get<bool>(value) ? 1 : 0);
            break;
        case StoreType::Float:
            putFloat(out, std::get<float>(value));
            break;
        case StoreType::String: {
            const auto& s = std::get<std::string>(value);
            out.assign(s.begin(), s.end());
            break;
        }
        case StoreType::Ints:
            // Negative numbers keep their two's complement bits: -2 is written as FE FF FF FF. An
            // empty list gives no bytes, as an empty string does, and only the tag tells them
            // apart.
            for (int32_t i : std::get<std::vector<int32_t>>(value)) putU32(out, uint32_t(i));
            break;
        case StoreType::Vector3: {
            const auto& v = std::get<glm::vec3>(value);
            for (int i = 0; i < 3; ++i) putFloat(out, v[i]);
            break;
        }
    }
    return out;
}

std::optional<StoreValue> decodeStoreValue(int64_t tag, std::span<const unsigned char> bytes) {
    // Compared at the full 64 bits: narrowed to the enum's uint8_t first, a tag of 256 would pass
    // for Bool.
    switch (tag) {
        case int64_t(StoreType::Bool):
            if (bytes.size() != 1 || bytes[0] > 1) return std::nullopt;
            return StoreValue(bytes[0] == 1);
        case int64_t(StoreType::Float):
            if (bytes.size() != 4) return std::nullopt;
            return StoreValue(getFloat(bytes, 0));
        case int64_t(StoreType::String):
            return StoreValue(std::string(bytes.begin(), bytes.end()));
        case int64_t(StoreType::Ints): {
            // Eight bytes give two ints, ten are refused, and none give an empty list.
            if (bytes.size() % 4 != 0) return std::nullopt;
            std::vector<int32_t> ints(bytes.size() / 4);
            for (size_t i = 0; i < ints.size(); ++i) ints[i] = int32_t(getU32(bytes, 4 * i));
            return StoreValue(std::move(ints));
        }
        case int64_t(StoreType::Vector3):
            if (bytes.size() != 12) return std::nullopt;
            return StoreValue(
                glm::vec3(getFloat(bytes, 0), getFloat(bytes, 4), getFloat(bytes, 8)));
        default:
            return std::nullopt;
    }
}

}  // namespace engine
