/*
 * Runs one visit to the placement menu as a cycle from enabling to disabling. Enabling switches
 * off the current fairy's talk collider and shows the buttons. Both ways out, the back button seen
 * in Update and the final screen's closing seen in LateUpdate, go through Napusti. It puts the
 * stage back and deactivates this object, upon which OnDisable hands the collider back.
 */
#include "photo/zadnji_meni_skripta.hpp"

#include "common/fairies.hpp"
#include "common/game_state.hpp"
#include "platform/assets/resources.hpp"

using platform::GameObject;

namespace {
const platform::Vector3 kButtonsHome{0, -25, -3};
// The fairies' roots and talk colliders, in the fairy table's order.
constexpr platform::Ref<platform::GameObject> ZadnjiMeniSkripta::*kRoots[] = {
    &ZadnjiMeniSkripta::scena1, &ZadnjiMeniSkripta::scena2, &ZadnjiMeniSkripta::scena3, &ZadnjiMeniSkripta::scena4};
constexpr platform::Ref<platform::BoxCollider> ZadnjiMeniSkripta::*kTalkColliders[] = {
    &ZadnjiMeniSkripta::collider1, &ZadnjiMeniSkripta::collider2, &ZadnjiMeniSkripta::collider3,
    &ZadnjiMeniSkripta::collider4};
}  // namespace

void ZadnjiMeniSkripta::OnEnable() {
    const int n = GameState::redBrojLika;
    // Kept for the whole visit, so OnDisable turns on the very collider switched off here even if
    // redBrojLika has changed by then.
    talkCollider_ = fairies::FieldOf(*this, kTalkColliders, n);
    // A finger on the fairy is for placing her: her root's collider, behind this one, takes it.
    talkCollider_->SetEnabled(false);
    BtnHolder->SetActive(true);
    finalOpen = false;
}

void ZadnjiMeniSkripta::OnDisable() {
    if (talkCollider_) talkCollider_->SetEnabled(true);
}

void ZadnjiMeniSkripta::Update() {
    if (buttons_.Step(rez) != "btnNazadMeni") return;
    sounds->PlaySoundKlik();
    Napusti();
}

void ZadnjiMeniSkripta::LateUpdate() {
    // Checked after every screen's update, before the frame is drawn or captured.
    const bool open = ZadnjiEkran && ZadnjiEkran->activeSelf();
    // True for one pass only, on the change from open to closed: looks of open, open, closed,
    // closed give false, false, true, false. It has to be worked out before the next line
    // overwrites finalOpen.
    const bool closed = finalOpen && !open;
    finalOpen = open;
    if (open) BtnHolder->SetActive(false);
    if (closed) Napusti();
}

void ZadnjiMeniSkripta::Napusti() {
    GameObject& character = *fairies::FieldOf(*this, kRoots, GameState::redBrojLika);
    // Any nonzero isMakeUp selects the make-up position and zoom; only 0 selects the dress-up
    // ones.
    if (GameState::isMakeUp != 0)
        photo::PlaceCharacter(character, GameState::makeUpPos, GameState::makeUpZoom, true);
    else
        photo::PlaceCharacter(character, GameState::dressUpPos, GameState::dressUpZoom, true);
    SlikaGame->SetActive(false);
    // The material lets go of the photo before UnloadUnusedAssets runs below, since a texture
    // still referenced here would not count as unused.
    if (Slika) Slika->mainTexture = nullptr;
    Dugmici->transform().SetLocalPosition(kButtonsHome);
    buttonsCategories->SetActive(true);
    maskBackground->SetActive(true);
    gameObject().SetActive(false);
    platform::Resources::UnloadUnusedAssets();
}

void ZadnjiMeniSkripta::Describe(platform::TypeBuilder<ZadnjiMeniSkripta>& t) {
    t.field("BtnHolder", &ZadnjiMeniSkripta::BtnHolder);
    t.field("ZadnjiEkran", &ZadnjiMeniSkripta::ZadnjiEkran);
    t.field("SlikaGame", &ZadnjiMeniSkripta::SlikaGame);
    t.field("Slika", &ZadnjiMeniSkripta::Slika);
    t.field("Dugmici", &ZadnjiMeniSkripta::Dugmici);
    t.field("buttonsCategories", &ZadnjiMeniSkripta::buttonsCategories);
    t.field("maskBackground", &ZadnjiMeniSkripta::maskBackground);
    t.field("scena1", &ZadnjiMeniSkripta::scena1);
    t.field("scena2", &ZadnjiMeniSkripta::scena2);
    t.field("scena3", &ZadnjiMeniSkripta::scena3);
    t.field("scena4", &ZadnjiMeniSkripta::scena4);
    t.field("collider1", &ZadnjiMeniSkripta::collider1);
    t.field("collider2", &ZadnjiMeniSkripta::collider2);
    t.field("collider3", &ZadnjiMeniSkripta::collider3);
    t.field("collider4", &ZadnjiMeniSkripta::collider4);
    t.field("sounds", &ZadnjiMeniSkripta::sounds);
    t.field("rez", &ZadnjiMeniSkripta::rez);
    t.field("finalOpen", &ZadnjiMeniSkripta::finalOpen);
    t.op("Napusti", &ZadnjiMeniSkripta::Napusti);
}
