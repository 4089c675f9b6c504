/*
 * Moves, scales and turns the chosen fairy by touch, or by mouse wheel and right button while no
 * finger holds her. OnEnable picks her from GameState, and Update then reads the input each frame.
 * Fingers that have just gone down store a starting state, and the drag or pinch that follows
 * works out her transform from that state and the fingers' present positions. JedanDole and
 * DvaDole say which of the two gestures runs, and rez holds the name picked by the first finger;
 * the flags and the name are cleared once no finger is left.
 */
#include "photo/pomeraj_lika.hpp"

#include <algorithm>
#include <cmath>

#include "common/fairies.hpp"
#include "common/game_state.hpp"
#include "common/screen_kit.hpp"
#include "photo/photo_screen.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

using platform::Input;
using platform::Vector3;

namespace {
constexpr float kPi = 3.1415927f;

float Distance(Vector3 a, Vector3 b) {
    const Vector3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
// The fairies' roots and talk colliders, in the fairy table's order.
constexpr platform::Ref<platform::GameObject> PomerajLika::*kRoots[] = {&PomerajLika::scena1, &PomerajLika::scena2,
                                                                        &PomerajLika::scena3, &PomerajLika::scena4};
}  // namespace

float PomerajLika::Angle(Vector3 d) { return std::atan2(d.y, d.x) * 180 / kPi; }

Vector3 PomerajLika::WorldPoint(int touchIndex) { return ToWorld(Input::GetTouch(touchIndex).position); }

Vector3 PomerajLika::ToWorld(platform::Vector2 p) { return screen::MainCamera().ScreenToWorldPoint({p.x, p.y, 0}); }

// Falls back to the root's position when she has no box. The depth is the root's own in both
// cases, so the centre and the root differ in x and y alone.
Vector3 PomerajLika::Centre() const {
    const auto& t = character->transform();
    const auto* box = character->GetComponent<platform::BoxCollider>();
    Vector3 c = box ? t.TransformPoint(box->center) : t.position();
    c.z = t.position().z;
    return c;
}

// fmod keeps the sign, so a negative angle gets a full circle added: -30 becomes 330, while 725
// becomes 5.
float PomerajLika::Rotation() const {
    float z = std::fmod(character->transform().eulerAngles().z, 360.0f);
    if (z < 0) z += 360;
    return z;
}

void PomerajLika::Label(const char* text) {
    if (test) test->text = text;
}

void PomerajLika::OnEnable() {
    const int n = GameState::redBrojLika;
    character = fairies::FieldOf(*this, kRoots, n);
    // FirstDown compares this name with the picked object's, so a finger that lands elsewhere
    // starts no drag.
    characterCollider = fairies::At(n).sceneRoot;
    platform::Debug::Log("PomerajLika: " + characterCollider);
}

void PomerajLika::Update() {
    // The mouse's own controls, while no finger places her.
    if (!JedanDole && !DvaDole) {
        if (const float steps = Input::mouseScrollDelta(); steps != 0) Wheel(steps);
        if (Input::GetMouseButtonDown(1)) TurnStart();
        if (turning_ && Input::GetMouseButton(1)) Turn();
    }
    if (!Input::GetMouseButton(1)) turning_ = false;
    const auto& touches = Input::touches();
    // Index 0 comes before index 1, so two fingers landing in the same frame still work: FirstDown
    // sets rez before SecondDown checks it. Further fingers are ignored.
    for (std::size_t i = 0; i < touches.size() && i < 2; ++i) {
        if (touches[i].phase != platform::TouchPhase::Began) continue;
        if (i == 0)
            FirstDown();
        else
            SecondDown();
    }
    if (touches.empty()) {
        PocetniScale = character->transform().localScale().x;
        JedanDole = false;
        DvaDole = false;
        rez.clear();
        return;
    }
    // When two fingers become one, DvaDole stays set and neither branch runs, so she stays put
    // until all fingers are up or a second one joins again.
    if (JedanDole)
        Drag();
    else if (DvaDole && touches.size() >= 2)
        Pinch();
}

void PomerajLika::FirstDown() {
    rez = screen::PickName(Input::mousePosition());
    // The picked name stays in rez even on a miss, which makes SecondDown refuse as well.
    if (rez != characterCollider) return;
    PozicijaPrviTouch = WorldPoint(0);
    PocetnaPozicijaMecka = character->transform().position();
    PocetniScale = character->transform().localScale().x;
    JedanDole = true;
    Label("PrviDole");
}

void PomerajLika::SecondDown() {
    // Only a second finger that joins a first one on the fairy.
    if (rez != characterCollider) return;
    PozicijaDrugiTouch = WorldPoint(1);
    const Vector3 d = PozicijaDrugiTouch - PozicijaPrviTouch;
    pocetnaDuzina = d.x;
    pocetnaVisina = d.y;
    PocetniUgao = Angle(d);
    PocetnoRastojanje = Distance(PozicijaPrviTouch, PozicijaDrugiTouch);
    PocetniScale = character->transform().localScale().x;
    PocetnaRotacija = Rotation();
    // Pinch takes over the dragging from here, with the first finger's start and her starting
    // position unchanged.
    JedanDole = false;
    DvaDole = true;
    referencePending_ = PocetnoRastojanje < kMinSpread;
    Label("DrugiDole");
}

// Her start plus the finger's travel: grabbed at x 3 with her at 1, a finger now at 5 puts her at
// 3. Rounding does not add up from frame to frame.
void PomerajLika::Drag() {
    character->transform().SetPosition(PocetnaPozicijaMecka + (WorldPoint(0) - PozicijaPrviTouch));
}

void PomerajLika::TakeReference(Vector3 p0, Vector3 p1) {
    const Vector3 d = p1 - p0;
    pocetnaDuzina = d.x;
    pocetnaVisina = d.y;
    PocetniUgao = Angle(d);
    PocetnoRastojanje = Distance(p0, p1);
    PocetniScale = character->transform().localScale().x;
    PocetnaRotacija = Rotation();
    referencePending_ = false;
}

void PomerajLika::Pinch() {
    const Vector3 p0 = WorldPoint(0), p1 = WorldPoint(1);
    auto& t = character->transform();
    t.SetPosition(PocetnaPozicijaMecka + (p0 - PozicijaPrviTouch));
    // Her position is already set, so a pinch still waiting for its reference drags her without
    // scaling or turning.
    if (referencePending_) {
        if (Distance(p0, p1) < kMinSpread) return;
        TakeReference(p0, p1);
    }
    // The divisor is at least kMinSpread, since a smaller reference would still be pending. With a
    // reference spread of 4 at scale 2, a spread of 6 gives 3, and one of 60 gives 30, held at 20.
    const float s = std::clamp(Distance(p0, p1) * PocetniScale / PocetnoRastojanje, kMinScale, kMaxScale);
    t.SetLocalScale({s, s, 1});
    // Passing the half circle changes nothing: from 170 to -170 degrees the difference is -340,
    // the same turn as 20.
    t.SetEulerAngles({0, 0, PocetnaRotacija + (Angle(p1 - p0) - PocetniUgao)});
}

void PomerajLika::Wheel(float steps) {
    auto& t = character->transform();
    // Steps multiply: from scale 2, two steps up give 2.42 and one step down gives about 1.82.
    const float s = std::clamp(t.localScale().x * std::pow(kWheelStep, steps), kMinScale, kMaxScale);
    // She grows and shrinks about her centre, not about her root's pivot at her feet.
    const Vector3 before = Centre();
    t.SetLocalScale({s, s, 1});
    const Vector3 after = Centre();
    // If scaling moved the centre from y 5 to 5.4, the root goes down by 0.4. The first centre has
    // to be read before the scale changes.
    t.SetPosition(t.position() + Vector3{before.x - after.x, before.y - after.y, 0});
    PocetniScale = s;
}

void PomerajLika::TurnStart() {
    turning_ = true;
    turnCentre_ = Centre();
    turnPosition_ = character->transform().position();
    turnRotation_ = Rotation();
    // Right on her centre the angle means nothing: the turn takes its reference once the
    // pointer is a little way off.
    const Vector3 d = ToWorld(Input::secondaryPosition()) - turnCentre_;
    // The limit is 0.75 world units. While the turn is pending, the angle stored next is replaced
    // by Turn before it is used.
    turnPending_ = std::sqrt(d.x * d.x + d.y * d.y) < kMinSpread / 2;
    turnAngle_ = Angle(d);
}

void PomerajLika::Turn() {
    const Vector3 d = ToWorld(Input::secondaryPosition()) - turnCentre_;
    if (turnPending_) {
        if (std::sqrt(d.x * d.x + d.y * d.y) < kMinSpread / 2) return;
        turnAngle_ = Angle(d);
        turnPending_ = false;
    }
    const float by = Angle(d) - turnAngle_;
    const float r = by * kPi / 180, c = std::cos(r), s = std::sin(r);
    // Her root turns about its own pivot; it moves so that her centre stays where it was.
    const Vector3 off = turnPosition_ - turnCentre_;
    auto& t = character->transform();
    // A plain rotation of the root's offset from the centre: an offset of (0, -4) turned by 90
    // degrees becomes (4, 0). It starts from the stored position, so repeated frames do not build
    // up drift.
    t.SetPosition({turnCentre_.x + off.x * c - off.y * s, turnCentre_.y + off.x * s + off.y * c, turnPosition_.z});
    t.SetEulerAngles({0, 0, turnRotation_ + by});
}

void PomerajLika::Describe(platform::TypeBuilder<PomerajLika>& t) {
    // The strings are the names the registry knows these fields by. The pending flag and the
    // right-button turn's fields are working state and are not registered.
    t.field("JedanDole", &PomerajLika::JedanDole);
    t.field("DvaDole", &PomerajLika::DvaDole);
    t.field("character", &PomerajLika::character);
    t.field("test", &PomerajLika::test);
    t.field("scena1", &PomerajLika::scena1);
    t.field("scena2", &PomerajLika::scena2);
    t.field("scena3", &PomerajLika::scena3);
    t.field("scena4", &PomerajLika::scena4);
    t.field("rez", &PomerajLika::rez);
    t.field("PozicijaPrviTouch", &PomerajLika::PozicijaPrviTouch);
    t.field("PozicijaDrugiTouch", &PomerajLika::PozicijaDrugiTouch);
    t.field("PocetnaPozicijaMecka", &PomerajLika::PocetnaPozicijaMecka);
    t.field("PocetnoRastojanje", &PomerajLika::PocetnoRastojanje);
    t.field("PocetniScale", &PomerajLika::PocetniScale);
    t.field("pocetnaDuzina", &PomerajLika::pocetnaDuzina);
    t.field("pocetnaVisina", &PomerajLika::pocetnaVisina);
    t.field("PocetnaRotacija", &PomerajLika::PocetnaRotacija);
    t.field("PocetniUgao", &PomerajLika::PocetniUgao);
    t.field("characterCollider", &PomerajLika::characterCollider);
}
