#pragma once
// The loading screen between the main menu and the dress-up scene, in both directions.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class LoadingScript : public platform::Behaviour {
public:
    static inline std::string NextLevel;

    void OnEnable() override;
    void Start() override;

    static void Describe(platform::TypeBuilder<LoadingScript>& t);

private:
    platform::Routine LoadNext();
};
