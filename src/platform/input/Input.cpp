/*
 * Answers whether a key is held or went down this frame by searching the lists set through
 * SetKeys, ignoring letter case.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>

namespace {
bool HasKey(const std::vector<std::string>& keys, const std::string& key) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
        // The lengths are compared first because std::equal reads as many characters from `key` as
        // `k` has.
        return k.size() == key.size() && std::equal(k.begin(), k.end(), key.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    });
}
}  // namespace

bool Input::GetKey(const std::string& key) const {
    return HasKey(held_, key);
}

bool Input::GetKeyDown(const std::string& key) const {
    return HasKey(down_, key);
}
