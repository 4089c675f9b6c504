#pragma once
// The play scene's texts, from the language file of the stored language.
#include <memory>
#include <vector>

#include "platform/assets/texture.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/render/text_mesh.hpp"

class Lokalizacija : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::TextMesh>> Tekstovi;
    std::shared_ptr<platform::TextAsset> aset;

    void Start() override { Lokalizuj(); }
    void Lokalizuj();
    void SrediArapski();

    static void Describe(platform::TypeBuilder<Lokalizacija>& t);
};
