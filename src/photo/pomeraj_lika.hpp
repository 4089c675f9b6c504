#pragma once
// Placing the fairy over a photo backdrop by touch: one finger on her drags her; a second finger
// then scales her (0.5 to 20) and turns her about the view axis while the first keeps dragging.
// Every gesture is measured from where its fingers went down, not from the last frame.
#include <string>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/render/text_mesh.hpp"

class PomerajLika : public platform::Behaviour {
public:
    // Fingers that go down closer together than this (in world units; real fingertips never are)
    // give no usable reference for scale and turn: the two-finger gesture then takes its reference
    // when they first are this far apart, from where both are at that moment.
    static constexpr float kMinSpread = 1.5f;
    static constexpr float kMinScale = 0.5f, kMaxScale = 20;
    // With a mouse: each wheel step makes her this much bigger (up) or smaller (down), and the
    // right button dragged round her centre turns her with it.
    static constexpr float kWheelStep = 1.1f;

    bool JedanDole = false;
    bool DvaDole = false;
    platform::Ref<platform::GameObject> character;
    platform::Ref<platform::TextMesh> test;  // debug label
    platform::Ref<platform::GameObject> scena1, scena2, scena3, scena4;
    std::string rez;
    platform::Vector3 PozicijaPrviTouch;
    platform::Vector3 PozicijaDrugiTouch;
    platform::Vector3 PocetnaPozicijaMecka;
    float PocetnoRastojanje = 0;
    float PocetniScale = 2;
    float pocetnaDuzina = 0;
    float pocetnaVisina = 0;
    float PocetnaRotacija = 0;
    float PocetniUgao = 0;
    std::string characterCollider;

    void OnEnable() override;
    void Update() override;

    // atan2(dy, dx) in degrees, -180 to 180.
    static float Angle(platform::Vector3 d);

    static void Describe(platform::TypeBuilder<PomerajLika>& t);

private:
    void FirstDown();
    void SecondDown();
    void Drag();
    void Pinch();
    void Wheel(float steps);
    void TurnStart();
    void Turn();
    // Her centre on the screen's plane: the middle of her root's box.
    platform::Vector3 Centre() const;
    static platform::Vector3 ToWorld(platform::Vector2 screen);
    void TakeReference(platform::Vector3 p0, platform::Vector3 p1);
    void Label(const char* text);
    static platform::Vector3 WorldPoint(int touchIndex);
    float Rotation() const;

    bool referencePending_ = false;
    // The right-button turn: where it took its reference, and her place and angle then.
    bool turning_ = false;
    bool turnPending_ = false;
    platform::Vector3 turnCentre_, turnPosition_;
    float turnAngle_ = 0, turnRotation_ = 0;
};
