#pragma once

#include <string>
#include <string_view>

namespace brevant::util {

// Standard Base64 (RFC 4648 alphabet, "=" padding).
std::string Base64Encode(std::string_view bytes);

// Decodes standard Base64; line breaks and blanks between groups are skipped. False on any other
// character, a wrong length or padding in the middle (`bytes` is then unspecified).
bool Base64Decode(std::string_view text, std::string& bytes);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);

} // namespace brevant::util
