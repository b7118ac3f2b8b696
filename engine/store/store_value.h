#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One saved value. The alternatives are in StoreType order.
using StoreValue = std::variant<bool, float, std::string, std::vector<int32_t>, glm::vec3>;

// The numbers are written into save files as the type tag of each row: never renumber.
enum class StoreType : uint8_t { Bool = 0, Float = 1, String = 2, Ints = 3, Vector3 = 4 };

StoreType storeTypeOf(const StoreValue& value);

// Bytes of a value as kept in the save file: bool one byte 0 or 1, float its 32 bits
// little-endian, string its UTF-8 bytes, ints 4 little-endian bytes each, vec3 three floats.
std::vector<unsigned char> encodeStoreValue(const StoreValue& value);

// The inverse; nullopt for an unknown tag or bytes that do not fit the tag.
std::optional<StoreValue> decodeStoreValue(int64_t tag, std::span<const unsigned char> bytes);

}  // namespace engine
