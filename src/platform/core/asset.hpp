#pragma once
// Base of everything the resource tree hands out (sprites, textures, clips, texts, fonts).
// Its name is its resource path ("#k" appended for the k-th sprite of a set, k > 0).
#include <string>

namespace platform {

class Asset {
public:
    virtual ~Asset() = default;
    virtual const char* kind() const = 0;
    std::string name;
};

}  // namespace platform
