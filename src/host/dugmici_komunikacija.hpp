#pragma once
// The analytics sender: every reported control goes to the host as one label.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class DugmiciKomunikacija : public platform::Behaviour {
public:
    void ButtonClick(std::string button);

    static void Describe(platform::TypeBuilder<DugmiciKomunikacija>& t);
};
