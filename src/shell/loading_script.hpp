#pragma once
// The loading screen between the main menu and the dress-up scene, in both directions.
#include <string>
#include <vector>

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
    // True once every part the next screen needs has arrived; else tells which one it waits for.
    bool PartsIn() const;
    std::vector<std::string> needed_;
};
